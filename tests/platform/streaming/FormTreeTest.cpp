// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormTree.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Pins the value layer of the form tree: the ten-byte extended float, the conversions between
// Western code page, UTF-8 and code points, and the way a TFormValue picks its string kind,
// compares and copies. ExtendedOf builds expected encodings by hand: the mantissa low byte first,
// then the low exponent byte, then the high exponent bits with the sign in bit 7. Exponent 0x3FFF
// thus ends in FF 3F, and in FF BF when negative. The tests share no state, so they can run in any
// order.
TExtended ExtendedOf(std::uint64_t mantissa, int exponent, bool negative = false) {
    TExtended e;
    for (int i = 0; i < 8; ++i)
        e.Bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    e.Bytes[8] = static_cast<std::uint8_t>(exponent);
    e.Bytes[9] = static_cast<std::uint8_t>((exponent >> 8) | (negative ? 0x80 : 0));
    return e;
}

TEST(Extended, EncodesLikeTheX87Register) {
    // The memcpy and memcmp below take a long double for the x87 layout, which has a 64-bit
    // mantissa. Where long double is a plain double or a quad, the build stops here.
    static_assert(std::numeric_limits<long double>::digits == 64);
    const long double values[] = {
        0.0L,
        -0.0L,
        1.0L,
        -1.5L,
        0.1L,
        1.0L / 3.0L,
        3.14159265358979323846264338327950288L,
        std::numeric_limits<long double>::max(),
        -std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min() / 3.0L,
        123456789012345678.0L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
    };
    for (long double v : values) {
        // The trace is only a label: narrowed to double, the smallest values in the list print as
        // 0.
        SCOPED_TRACE(static_cast<double>(v));
        TExtended hardware;
        // Ten bytes carry the value. What follows them in a long double is padding with no defined
        // content, so neither this copy nor the comparison below may go further.
        std::memcpy(hardware.Bytes.data(), &v, 10);
        const TExtended encoded = TExtended::FromLongDouble(v);
        EXPECT_EQ(encoded, hardware);
        const long double back = encoded.ToLongDouble();
        // Bytes are compared because == would take -0.0 for 0.0 and miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &v, 10), 0);
    }
}

TEST(Extended, KnownEncodings) {
    // 1.0 is the integer bit alone with the bias 16383 (0x3FFF) as exponent; -2.0 has the same
    // mantissa, an exponent one higher and the sign.
    EXPECT_EQ(TExtended::FromLongDouble(1.0L), ExtendedOf(0x8000000000000000u, 0x3FFF));
    EXPECT_EQ(TExtended::FromLongDouble(-2.0L), ExtendedOf(0x8000000000000000u, 0x4000, true));
    EXPECT_EQ(TExtended::FromLongDouble(std::numeric_limits<long double>::denorm_min()),
              ExtendedOf(1, 0));
    EXPECT_FALSE(TExtended::FromLongDouble(std::nanl("")).IsFinite());
    // With exponent 0x7FFF the mantissa tells the two special values apart: the integer bit alone
    // is infinity, and further bits, as here, make a NaN.
    EXPECT_TRUE(std::isnan(ExtendedOf(0xC000000000000000u, 0x7FFF).ToLongDouble()));
    EXPECT_TRUE(ExtendedOf(1, 0).IsFinite());
}

// These encodings are built by hand because arithmetic does not produce them. The value is
// mantissa / 2^63 * 2^(exponent - 16383), where a stored exponent of 0 counts as 1:
// 0x8000000000000000 with exponent 0 is 1 * 2^-16382.
TEST(Extended, NonCanonicalEncodingsReadAsTheirValue) {
    // Integer bit clear with a normal exponent (an unnormal): 0.5 * 2^0.
    EXPECT_EQ(ExtendedOf(0x4000000000000000u, 0x3FFF).ToLongDouble(), 0.5L);
    // Integer bit set with a zero exponent (a pseudo-denormal) is the smallest normal.
    EXPECT_EQ(ExtendedOf(0x8000000000000000u, 0).ToLongDouble(),
              std::numeric_limits<long double>::min());
}

TEST(AnsiText, WesternCodePageBothWays) {
    struct Case {
        const char* ansi;
        const char* utf8;
    };
    // Bytes 0x80 to 0x9F are where this code page leaves Latin-1, so most cases sit there: 0x80 is
    // U+20AC and 0x9F is U+0178, while 0xE9 and 0xFF keep their own numbers.
    const Case cases[] = {
        {"abc", "abc"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign
        {"caf\xE9", "caf\xC3\xA9"},       // e acute, same as Latin-1
        {"\x81", "\xC2\x81"},             // no character there: stands for U+0081
        {"\x9F\xFF", "\xC5\xB8\xC3\xBF"}, // Y diaeresis twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        std::string ansi;
        ASSERT_TRUE(Utf8ToAnsi(c.utf8, ansi));
        EXPECT_EQ(ansi, c.ansi);
    }
    // Filled beforehand to show that a failed conversion leaves the caller's string alone.
    std::string ansi = "kept";
    EXPECT_FALSE(Utf8ToAnsi("\xE4\xB8\xAD", ansi)); // a CJK character
    EXPECT_EQ(ansi, "kept");
}

TEST(AnsiText, BadUtf8BytesStandForThemselves) {
    // C0 AF is an overlong form of '/', so both bytes come back as code points of their own. The
    // literal is split because b is a hex digit and would otherwise be read as part of the escape
    // \xAF.
    EXPECT_EQ(Utf8ToCodePoints("a\xC0\xAF"
                               "b"),
              (std::u32string{U'a', 0xC0, 0xAF, U'b'}));
    EXPECT_EQ(Utf8ToCodePoints("\xED\xA0\x80"), (std::u32string{0xED, 0xA0, 0x80})); // surrogate
    EXPECT_EQ(Utf8ToCodePoints("\xE2\x82"), (std::u32string{0xE2, 0x82}));           // cut short
    EXPECT_EQ(Utf8ToCodePoints("\xF0\x9F\x98\x80"), std::u32string{0x1F600});
}

TEST(FormValue, TextChoosesTheStringKindADesignerWould) {
    EXPECT_EQ(TFormValue::OfUtf8Text("CLRTB").StringKind, TFormStringKind::Short);
    // 255 is the greatest length that fits in one byte, so one more character turns the string
    // into a Long one.
    EXPECT_EQ(TFormValue::OfUtf8Text(std::string(255, 'x')).StringKind, TFormStringKind::Short);
    EXPECT_EQ(TFormValue::OfUtf8Text(std::string(256, 'x')).StringKind, TFormStringKind::Long);
    // Three UTF-8 bytes are kept as the single ANSI byte 0x80, since the code page has the
    // character.
    const TFormValue euro = TFormValue::OfUtf8Text("\xE2\x82\xAC");
    EXPECT_EQ(euro.StringKind, TFormStringKind::Short);
    EXPECT_EQ(euro.Text, "\x80");
    const TFormValue smile = TFormValue::OfUtf8Text("a\xF0\x9F\x98\x80");
    ASSERT_EQ(smile.StringKind, TFormStringKind::Wide);
    // The pair for U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give 0xD83D and
    // whose lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(smile.Wide, (std::u16string{u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(smile.StringAsUtf8(), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(smile.StringCodePoints(), (std::u32string{U'a', 0x1F600}));
    // A lone surrogate travels through component text as the bytes of its number, and back.
    TFormValue lone = TFormValue::OfWide(u"\xD800x");
    EXPECT_EQ(lone.StringAsUtf8(), "\xED\xA0\x80x");
    // The three bytes must come back as one UTF-16 unit here, although Utf8ToCodePoints gives
    // three code points for the same bytes.
    EXPECT_EQ(TFormValue::OfUtf8Text(lone.StringAsUtf8()), lone);
}

// Float == would get both halves wrong: a NaN is unequal even to itself, and 0.0 equals -0.0.
// Comparing bits keeps a value equal to its copy and still shows a changed sign.
TEST(FormValue, EqualityLooksAtTheBitsOfFloats) {
    TFormValue a;
    a.Kind = TFormValueKind::Single;
    a.Single = std::numeric_limits<float>::quiet_NaN();
    TFormValue b = a;
    EXPECT_EQ(a, b);
    b.Single = -0.0f;
    a.Single = 0.0f;
    EXPECT_FALSE(a == b);
}

TEST(FormValue, EqualityComparesTheNumberOfTheValuesKind) {
    struct TCase {
        TFormValue A, B;
        bool Equal;
    };
    TFormValue currency, otherCurrency, date, otherDate;
    currency.Kind = otherCurrency.Kind = TFormValueKind::Currency;
    // A currency amount lives in Integer, the same field that other kinds may use, so only Kind
    // says how to read it.
    currency.Integer = 15000;
    otherCurrency.Integer = 15001;
    date.Kind = otherDate.Kind = TFormValueKind::Date;
    // Both dates have the whole part 2, so a comparison that dropped the fraction would wrongly
    // find them equal.
    date.Date = 2.5;
    otherDate.Date = 2.75;
    // The pair of OfInteger(1) and OfBoolean(true) checks that the kind counts too, not just the
    // number behind it.
    const TCase cases[] = {
        {TFormValue::OfInteger(7), TFormValue::OfInteger(7), true},
        {TFormValue::OfInteger(7), TFormValue::OfInteger(8), false},
        {TFormValue::OfBoolean(true), TFormValue::OfBoolean(true), true},
        {TFormValue::OfBoolean(true), TFormValue::OfBoolean(false), false},
        {TFormValue::OfExtended(1.5L), TFormValue::OfExtended(1.5L), true},
        {TFormValue::OfExtended(1.5L), TFormValue::OfExtended(2.5L), false},
        {currency, currency, true},
        {currency, otherCurrency, false},
        {date, otherDate, false},
        {TFormValue::OfInteger(1), TFormValue::OfBoolean(true), false},
        {TFormValue::OfNil(), TFormValue::OfNil(), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.A == c.B, c.Equal) << static_cast<int>(c.A.Kind);
}

TEST(FormValue, ACopyHasPartsOfItsOwn) {
    TFormCollectionItem item;
    item.Properties.push_back({"Width", TFormValue::OfInteger(40)});
    TFormValue list;
    list.Kind = TFormValueKind::List;
    list.Items.push_back(TFormValue::OfIdent("a"));
    TFormValue collection;
    collection.Kind = TFormValueKind::Collection;
    collection.CollectionItems.push_back(item);
    struct TCase {
        TFormValue Value;
        // A plain function pointer is enough because the lambdas capture nothing. Each changes one
        // part of the value, of the sort its kind uses.
        void (*Change)(TFormValue&);
    };
    const TCase cases[] = {
        {TFormValue::OfWide(u"ab"), [](TFormValue& v) { v.Wide[0] = u'x'; }},
        {TFormValue::OfBinary({1, 2}), [](TFormValue& v) { v.Bytes.push_back(3); }},
        {TFormValue::OfSet({"fsBold"}), [](TFormValue& v) { v.Names[0] = "fsItalic"; }},
        {list, [](TFormValue& v) { v.Items[0].Text = "b"; }},
        {collection, [](TFormValue& v) { v.CollectionItems[0].Order = 3; }},
    };
    for (const TCase& c : cases) {
        // A second copy, taken before the change, gives c.Value something to be compared with
        // afterwards.
        const TFormValue original = c.Value;
        TFormValue copy = c.Value;
        ASSERT_EQ(copy, original);
        c.Change(copy);
        EXPECT_FALSE(copy == original) << static_cast<int>(original.Kind);
        EXPECT_EQ(c.Value, original) << "the copied value is unchanged";
        // The moved-to value must have working parts as well, so the change is applied again: the
        // bytes {1, 2} were {1, 2, 3} after the first change and are {1, 2, 3, 3} after this one.
        TFormValue moved = std::move(copy);
        c.Change(moved);
        EXPECT_FALSE(moved == original);
    }
}

// Equality must go by content: a set that held akLeft and was emptied is the same value as one
// that never held a name.
TEST(FormValue, APartEmptiedAgainEqualsOneNeverFilled) {
    TFormValue set = TFormValue::OfSet({"akLeft"});
    set.Names = std::vector<std::string>{};
    EXPECT_EQ(set, TFormValue::OfSet({}));
    EXPECT_TRUE(set.Names.empty());
    TFormValue bytes = TFormValue::OfBinary({});
    EXPECT_EQ(bytes.Bytes.size(), 0u);
    // Iterating a part that was never filled must work and yield nothing, and the assign below
    // must be able to fill it from there.
    EXPECT_EQ(bytes.Bytes.begin(), bytes.Bytes.end());
    const std::uint8_t nine[] = {9};
    bytes.Bytes.assign(std::begin(nine), std::end(nine));
    EXPECT_EQ(bytes.Bytes, (std::vector<std::uint8_t>{9}));
}

} // namespace
