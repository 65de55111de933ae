// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormTree.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Makes, compares and converts the values of a form tree. Strings pass between ANSI bytes, UTF-8
// and UTF-16 by way of code points, and extended floats are taken apart and put together as ten
// bytes. A value's Kind, and for strings its StringKind, says which field holds the data, so the
// factories set them together and the readers switch on them. Apart from constants the functions
// share no state.
constexpr int kExtendedBias = 16383;
// The x87 format stores the leading 1 of the mantissa at bit 63 instead of implying it, so a
// normal number's mantissa is at least 2^63.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The characters of code page 1252 at 0x80..0x9F; the rest of the page is Latin-1.
constexpr char32_t kWestern80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80..0x9F goes through the table: 0x80 gives U+20AC, while 0xE9 gives U+00E9 directly.
char32_t AnsiChar(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWestern80[byte - 0x80] : char32_t{byte};
}

// The inverse of AnsiChar. U+20AC is found at index 0 and gives 0x80; U+0080 is not in the table
// and fails, while U+0081 stands there for itself. On failure byte is left as it was.
bool AnsiByte(char32_t c, unsigned char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (kWestern80[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
}

// Component text is UTF-8, which has no lone surrogate; a string of a form file may hold one
// (#55296). Such a unit goes into the text as the three bytes UTF-8 would give its number, so
// that it comes back out as the same unit.
bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

void AppendTextChar(std::string& out, char32_t c) {
    if (!IsSurrogate(c)) {
        AppendUtf8(out, c);
        return;
    }
    // U+D800 becomes ED A0 80: the top 4 bits, then 6, then 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// A lone surrogate as AppendTextChar writes it, at text[at]; 0 when there is none.
char16_t SurrogateAt(const std::string& text, std::size_t at) {
    // The subtraction is unsigned, so at must not be past the end of the text.
    if (text.size() - at < 3) return 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    // The second byte tells surrogates (A0..BF) from ordinary characters with the same lead byte:
    // ED 9F BF is U+D7FF. A match gives D800..DFFF, which leaves 0 free to mean none.
    if (byte(0) != 0xED || (byte(1) & 0xE0) != 0xA0 || (byte(2) & 0xC0) != 0x80) return 0;
    return static_cast<char16_t>(0xD000 | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
}

std::u32string WideToCodePoints(const std::u16string& units) {
    std::u32string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // Only a high unit directly followed by a low one is joined: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. A unit without its partner goes through as its own
        // number.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out += static_cast<char32_t>(u);
        }
    }
    return out;
}

// Folds A to Z only and ignores the locale; bytes from 0x80 up must match exactly.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Unlike ==, this finds a NaN equal to the same NaN and tells 0.0 from -0.0, so a change of either
// shows. T must have no padding bytes.
template <typename T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

long double TExtended::ToLongDouble() const {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | Bytes[i];
    const int exponent = ((Bytes[9] & 0x7F) << 8) | Bytes[8];
    const bool negative = (Bytes[9] & 0x80) != 0;
    // For 1.0 the exponent is 16383 and the mantissa 2^63, so the result is 2^63 scaled by
    // 2^(16383 - 16383 - 63) = 1.
    long double value;
    // The integer bit is masked off, so infinity is recognised whether or not that bit is set; any
    // other mantissa reads as NaN.
    if (exponent == 0x7FFF)
        value = (mantissa & ~kIntegerBit) == 0 ? std::numeric_limits<long double>::infinity()
                                               : std::numeric_limits<long double>::quiet_NaN();
    else
        // Denormals have the exponent of the smallest normal; the integer bit is explicit.
        value = std::ldexp(static_cast<long double>(mantissa),
                           (exponent == 0 ? 1 : exponent) - kExtendedBias - 63);
    // Applied last, so a zero keeps its sign.
    return negative ? -value : value;
}

TExtended TExtended::FromLongDouble(long double value) {
    TExtended e;
    // A test for less than zero would miss -0.0.
    const bool negative = std::signbit(value);
    int exponent = 0;
    std::uint64_t mantissa = 0;
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        // Sets the top fraction bit, which makes the NaN quiet. Its payload is not carried over.
        mantissa = kIntegerBit | (kIntegerBit >> 1);
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = kIntegerBit;
    } else if (value != 0) {
        int e2 = 0;
        const long double fraction = std::frexp(std::fabs(value), &e2); // [0.5, 1)
        // Exact when long double is the x87 type; rounds where it is wider.
        long double scaled = std::rint(std::ldexp(fraction, 64));
        // Rounding up can reach 2^64, which does not fit the integer; half of it with the exponent
        // one higher is the same value.
        if (scaled >= std::ldexp(1.0L, 64)) {
            scaled = std::ldexp(1.0L, 63);
            ++e2;
        }
        mantissa = static_cast<std::uint64_t>(scaled);
        // frexp gives a fraction below 1 where the format wants one from 1 up, hence the minus
        // one: 1.0 is 0.5 with e2 = 1, which gives 16383.
        exponent = e2 - 1 + kExtendedBias;
        // Too large for the format: becomes infinity.
        if (exponent >= 0x7FFF) {
            exponent = 0x7FFF;
            mantissa = kIntegerBit;
        } else if (exponent <= 0) {
            // Exponent 0 is read with the scale of exponent 1, so the mantissa has to move right
            // by the difference: one place for 0, two for -1.
            const int shift = 1 - exponent;
            exponent = 0;
            if (shift >= 64) {
                mantissa = 0;
            } else {
                // Rounds to nearest, ties to even. With a shift of 2, low bits 0110 (1.5) leave 1
                // and round up to 2, while 1010 (2.5) leave 2 and stay.
                const std::uint64_t rest = mantissa & ((std::uint64_t{1} << shift) - 1);
                const std::uint64_t half = std::uint64_t{1} << (shift - 1);
                mantissa >>= shift;
                if (rest > half || (rest == half && (mantissa & 1))) ++mantissa;
                if (mantissa & kIntegerBit) exponent = 1; // rounded up to the smallest normal
            }
        }
    }
    for (int i = 0; i < 8; ++i)
        e.Bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    e.Bytes[8] = static_cast<std::uint8_t>(exponent & 0xFF);
    // The sign shares the last byte with the top seven bits of the exponent.
    e.Bytes[9] = static_cast<std::uint8_t>(((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0));
    return e;
}

bool TExtended::IsFinite() const {
    // Infinity and NaN share the exponent with all bits set, so the mantissa need not be looked
    // at.
    return (((Bytes[9] & 0x7F) << 8) | Bytes[8]) != 0x7FFF;
}

TFormValue TFormValue::OfInteger(std::int64_t value) {
    TFormValue v;
    // The numbers share one place, so Kind has to be set along with the number: it is the only
    // record of which member may be read.
    v.Kind = TFormValueKind::Integer;
    v.Integer = value;
    return v;
}

TFormValue TFormValue::OfBoolean(bool value) {
    TFormValue v;
    v.Kind = TFormValueKind::Boolean;
    v.Boolean = value;
    return v;
}

TFormValue TFormValue::OfIdent(const std::string& name) {
    TFormValue v;
    v.Kind = TFormValueKind::Ident;
    v.Text = name;
    return v;
}

TFormValue TFormValue::OfSet(const std::vector<std::string>& names) {
    TFormValue v;
    v.Kind = TFormValueKind::Set;
    v.Names = names;
    return v;
}

TFormValue TFormValue::OfBinary(const std::vector<std::uint8_t>& bytes) {
    TFormValue v;
    v.Kind = TFormValueKind::Binary;
    v.Bytes = bytes;
    return v;
}

TFormValue TFormValue::OfExtended(long double value) {
    TFormValue v;
    v.Kind = TFormValueKind::Extended;
    v.Extended = TExtended::FromLongDouble(value);
    return v;
}

TFormValue TFormValue::OfNil() {
    // A new value is already Nil by the default of Kind.
    return TFormValue();
}

TFormValue TFormValue::OfAnsi(const std::string& bytes) {
    TFormValue v;
    v.Kind = TFormValueKind::String;
    // The kind follows the byte count alone: 255 bytes are Short, 256 are Long. The bytes are
    // stored unconverted.
    v.StringKind = bytes.size() <= 255 ? TFormStringKind::Short : TFormStringKind::Long;
    v.Text = bytes;
    return v;
}

TFormValue TFormValue::OfWide(const std::u16string& units) {
    TFormValue v;
    v.Kind = TFormValueKind::String;
    v.StringKind = TFormStringKind::Wide;
    v.Wide = units;
    return v;
}

TFormValue TFormValue::OfUtf8Text(const std::string& utf8) {
    std::u32string chars;
    bool surrogates = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        // Tried before the decoder, so that the three bytes stay one unit instead of being taken
        // as single bytes.
        if (const char16_t unit = SurrogateAt(utf8, i)) {
            chars += unit;
            surrogates = true;
            i += 3;
        } else if (const std::size_t length = DecodeUtf8Char(utf8, i, c)) {
            chars += c;
            i += length;
        } else {
            // A byte that is not UTF-8 stands for itself.
            chars += static_cast<unsigned char>(utf8[i++]);
        }
    }
    std::string ansi;
    // The flag is needed because Utf8ToAnsi does not know the three-byte surrogates and could take
    // ED A0 81 for three ANSI characters. "é" becomes a Short string holding E9; a Greek letter
    // has no byte and makes the string Wide.
    if (!surrogates && Utf8ToAnsi(utf8, ansi)) return OfAnsi(ansi);
    return OfWide(CodePointsToUtf16(chars));
}

std::string TFormValue::StringAsUtf8() const {
    switch (StringKind) {
    case TFormStringKind::Short:
    case TFormStringKind::Long:
        return AnsiToUtf8(Text);
    case TFormStringKind::Wide: {
        std::string out;
        for (char32_t c : WideToCodePoints(Wide))
            AppendTextChar(out, c);
        return out;
    }
    case TFormStringKind::Utf8:
        break;
    }
    // UTF-8 text is returned as stored, without checking or repairing it.
    return Text;
}

std::u32string TFormValue::StringCodePoints() const {
    switch (StringKind) {
    case TFormStringKind::Short:
    case TFormStringKind::Long: {
        std::u32string out;
        // Read as unsigned, since a plain char may be negative and 0x80 would become a huge code
        // point. No code page is applied, so 0x80 stays 0x80 here but is the euro sign in
        // StringAsUtf8.
        for (unsigned char c : Text)
            out += char32_t{c};
        return out;
    }
    case TFormStringKind::Wide:
        return WideToCodePoints(Wide);
    case TFormStringKind::Utf8:
        break;
    }
    return Utf8ToCodePoints(Text);
}

namespace {

// Both values must have the same Kind, which operator== checks first, as a.Kind picks the union
// member for both.
bool SameNumber(const TFormValue& a, const TFormValue& b) {
    switch (a.Kind) {
    case TFormValueKind::Integer:
    case TFormValueKind::Currency:
        return a.Integer == b.Integer;
    case TFormValueKind::Extended:
        // Compares the ten bytes, so two encodings of one number count as different.
        return a.Extended == b.Extended;
    case TFormValueKind::Single:
        return SameBits(a.Single, b.Single);
    case TFormValueKind::Date:
        return SameBits(a.Date, b.Date);
    case TFormValueKind::Boolean:
        return a.Boolean == b.Boolean;
    default:
        // The other kinds keep nothing in the union; their fields are compared by the caller.
        return true;
    }
}

} // namespace

bool operator==(const TFormValue& a, const TFormValue& b) {
    // StringKind counts too: the same characters as a Short and as a Wide string are not equal.
    return a.Kind == b.Kind && SameNumber(a, b) && a.StringKind == b.StringKind &&
           a.Text == b.Text && a.Wide == b.Wide && a.Bytes == b.Bytes && a.Names == b.Names &&
           a.Items == b.Items && a.CollectionItems == b.CollectionItems;
}

bool operator==(const TFormProperty& a, const TFormProperty& b) {
    // Names are compared exactly here, while FindProperty ignores ASCII case.
    return a.Name == b.Name && a.Value == b.Value;
}

bool operator==(const TFormCollectionItem& a, const TFormCollectionItem& b) {
    return a.HasOrder == b.HasOrder && a.Order == b.Order && a.Properties == b.Properties;
}

bool operator==(const TFormObject& a, const TFormObject& b) {
    // Children and properties must match in order as well as in content.
    return a.Inherited == b.Inherited && a.Inline == b.Inline && a.HasChildPos == b.HasChildPos &&
           a.ChildPos == b.ChildPos && a.ClassName == b.ClassName && a.Name == b.Name &&
           a.Properties == b.Properties && a.Children == b.Children;
}

void ForgetSpelling(TFormObject& object) {
    // An empty spelling also lets go of its share of the source text.
    object.Header = {};
    object.Footer = {};
    for (TFormProperty& p : object.Properties)
        p.Spelling = {};
    for (TFormObject& child : object.Children)
        ForgetSpelling(child);
}

const TFormProperty* TFormObject::FindProperty(const std::string& name) const {
    for (const TFormProperty& p : Properties)
        if (SameName(p.Name, name)) return &p;
    return nullptr;
}

std::string AnsiToUtf8(const std::string& ansi) {
    std::string out;
    for (unsigned char c : ansi)
        AppendUtf8(out, AnsiChar(c));
    return out;
}

bool Utf8ToAnsi(const std::string& utf8, std::string& ansi) {
    std::string out;
    for (char32_t c : Utf8ToCodePoints(utf8)) {
        unsigned char byte = 0;
        // One character without a byte fails the whole text, and ansi is then left untouched
        // because the result is built aside. A stray byte E9 passes as U+00E9, but a stray 80
        // becomes U+0080 and fails.
        if (!AnsiByte(c, byte)) return false;
        out += static_cast<char>(byte);
    }
    ansi = out;
    return true;
}

std::u32string Utf8ToCodePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        // A byte that is not UTF-8 stands for itself.
        out += length ? c : char32_t{static_cast<unsigned char>(utf8[i])};
        // A failed decode still moves on by one byte, without which the loop would not end.
        i += length ? length : 1;
    }
    return out;
}

std::string CodePointsToUtf8(const std::u32string& codePoints) {
    std::string out;
    // Lone surrogates get no special treatment here, unlike in AppendTextChar.
    for (char32_t c : codePoints)
        AppendUtf8(out, c);
    return out;
}

std::u16string CodePointsToUtf16(const std::u32string& codePoints) {
    std::u16string units;
    for (char32_t c : codePoints) {
        if (c >= 0x10000) {
            // Taking off 0x10000 leaves 20 bits, ten for each unit: U+1F600 gives F600, split into
            // 3D and 200, so D83D DE00. WideToCodePoints joins them again.
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}
