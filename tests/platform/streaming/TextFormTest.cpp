// SPDX-License-Identifier: MIT
#include "platform/streaming/format/TextForm.h"

#include "platform/streaming/format/BinaryForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace std::string_literals;

namespace {

// Checks the text form reader and writer against fixed text and against each other. ReadTextForm
// turns text into a TFormObject tree and WriteTextForm turns a tree back into text; ReadValue and
// WriteValue wrap a single value in a small object, so that a table case can look at one value
// alone. Crlf lets expected text be typed with plain line ends, while trees built in code are
// written with CR LF. Some tests also carry trees through the binary form, and the last ones pin
// the errors for malformed input, cut input and values without a text spelling.
std::string Crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The value text lands on the second line of a three-line object. The size check does not stop the
// test when it fails, so the return guards the index itself and falls back to a default value.
TFormValue ReadValue(const std::string& valueText) {
    const TFormObject obj = ReadTextForm("object A: TA\n  P = " + valueText + "\nend\n", "t");
    EXPECT_EQ(obj.Properties.size(), 1u);
    return obj.Properties.empty() ? TFormValue() : obj.Properties[0].Value;
}

// Cuts a fixed head and tail off the written object, so what comes back is the value's own
// spelling, including the line breaks and indentation of a long string or list. The object is new
// and holds no source text: a value read from #66559 therefore comes out as the writer spells it,
// #55296#57343.
std::string WriteValue(const TFormValue& v) {
    TFormObject obj;
    obj.ClassName = "TA";
    obj.Properties.push_back({"P", v});
    const std::string text = WriteTextForm(obj);
    const std::string head = "object TA\r\n  P = ";
    const std::string tail = "\r\nend\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_GE(text.size(), head.size() + tail.size());
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

TEST(TextForm, WritesTheDesignerLayout) {
    TFormObject root;
    root.ClassName = "TForm1";
    root.Name = "Form1";
    auto add = [&](const std::string& name, TFormValue v) {
        root.Properties.push_back({name, std::move(v)});
    };
    add("Left", TFormValue::OfInteger(-12));
    // One string needs three escapes: the apostrophe is doubled inside its quotes, CR LF becomes
    // #13#10 and the byte E9 becomes #233, with the quotes closed around the codes.
    add("Caption", TFormValue::OfAnsi("It's\r\nok\xE9"));
    add("Ratio", TFormValue::OfExtended(0.1L));
    add("Scale", SingleOf(1.5f));
    // Currency is held as a whole number of ten-thousandths, so -123456 is written as -12.3456c.
    add("Price", CurrencyOf(-123456));
    add("When", DateOf(36526.25));
    add("Font.Style", TFormValue::OfSet({"fsBold", "fsItalic"}));
    add("Anchors", TFormValue::OfSet({}));
    add("Visible", TFormValue::OfBoolean(false));
    add("PopupMenu", TFormValue::OfNil());
    add("Cursor", TFormValue::OfIdent("crDrag"));
    // 69 characters, five more than a piece holds: the writer moves the string to its own line,
    // cuts it after 64 and joins the rest with a plus sign.
    add("Hint", TFormValue::OfAnsi(std::string(64, 'a') + "bcdef"));
    std::vector<std::uint8_t> data;
    // 70 bytes fill two lines of 32 and leave 6 for the last, so both a full line and a short line
    // before the closing brace are covered.
    for (int i = 0; i < 70; ++i)
        data.push_back(static_cast<std::uint8_t>(i));
    add("Glyph.Data", TFormValue::OfBinary(data));
    add("Lines.Strings", ListOf({TFormValue::OfAnsi("one"), TFormValue::OfInteger(2)}));
    TFormValue panels;
    panels.Kind = TFormValueKind::Collection;
    TFormCollectionItem first;
    first.Properties.push_back({"Width", TFormValue::OfInteger(50)});
    TFormCollectionItem second;
    // The flag, not the number, decides whether an order is written: this item becomes "item [3]",
    // while the first one, without the flag, stays a bare "item".
    second.HasOrder = true;
    second.Order = 3;
    second.Properties.push_back({"Text", TFormValue::OfAnsi("b")});
    panels.CollectionItems = {first, second};
    add("Panels", panels);
    TFormObject button;
    button.ClassName = "TButton";
    button.Name = "Button1";
    button.HasChildPos = true;
    button.ChildPos = 2;
    // The literal is split because a hex escape takes as many hex digits as follow; in one piece
    // the digit 1 would become part of the character code. U+20AC is written as #8364, then '1' in
    // quotes.
    button.Properties.push_back({"Wide", TFormValue::OfWide(u"\x20AC"
                                                            "1")});
    TFormObject panel;
    panel.ClassName = "TPanel";
    panel.Name = "Panel1";
    panel.Inherited = true;
    TFormObject timer;
    // Without a name the header is the class alone, "object TTimer", with no colon.
    timer.ClassName = "TTimer";
    panel.Children.push_back(timer);
    root.Children = {button, panel};

    // The raw literal holds bare line feeds, so it passes through Crlf before the exact
    // comparison.
    const std::string expected = Crlf(R"(object Form1: TForm1
  Left = -12
  Caption = 'It''s'#13#10'ok'#233
  Ratio = 0.1
  Scale = 1.5s
  Price = -12.3456c
  When = 36526.25d
  Font.Style = [fsBold, fsItalic]
  Anchors = []
  Visible = False
  PopupMenu = nil
  Cursor = crDrag
  Hint =
    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +
    'bcdef'
  Glyph.Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F
    404142434445}
  Lines.Strings = (
    'one'
    2)
  Panels = <
    item
      Width = 50
    end
    item [3]
      Text = 'b'
    end>
  object Button1: TButton [2]
    Wide = #8364'1'
  end
  inherited Panel1: TPanel
    object TTimer
    end
  end
end
)");
    EXPECT_EQ(WriteTextForm(root), expected);
}

TEST(TextForm, ReadsWhatOtherToolsWrite) {
    // Mixed case, LF and CRLF, tabs, several properties on a line, joins across lines, hex in
    // lower case with odd spacing.
    const std::string text = "\xEF\xBB\xBF  OBJECT Form1 : TForm1\r\n"
                             "\tleft = -8  TOP = $1F\r\n"
                             "  Caption = 'Line'#13#10 +\n"
                             "    'two' + #39'q'#39 + ''''\n"
                             "  Color = -2147483633\n"
                             "  Font.Style = [ fsBold , fsUnderline ]\n"
                             "  Enabled = FALSE Visible = true PopupMenu = NIL\n"
                             "  Glyph.Data = {  0a0B\r\n   0c 0D\n}\n"
                             "  Big = -$10\n"
                             "  Ratio = 1.5e3 Scale = 2.5S Price = 12.5C When = 2.0d\n"
                             "  Items = ( 'a'\n  1 ( ) )\n"
                             "  Cols = < Item [4] Width = 1 END item end >\n"
                             "  Inline Frame1: TFrame1 [1]\n"
                             "  End\n"
                             "eNd";
    const TFormObject root = ReadTextForm(text, "t");
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm1");
    // Looks a property up by name and gives a default value after a failed check, so one missing
    // property does not keep the remaining checks from running.
    const auto value = [&](const char* name) {
        const TFormProperty* p = root.FindProperty(name);
        EXPECT_NE(p, nullptr) << name;
        return p ? p->Value : TFormValue();
    };
    // The file spells this name "left" and the next one "TOP"; finding them as "Left" and "top"
    // shows that the lookup ignores case.
    EXPECT_EQ(value("Left").Integer, -8);
    EXPECT_EQ(value("top").Integer, 31);
    // The quoted parts and codes join to Line, CR LF, two, then 'q' between two #39 codes, and a
    // last apostrophe from '''', which is a quoted, doubled quote.
    EXPECT_EQ(value("Caption").Text, "Line\r\ntwo'q''");
    // The file opens with a byte-order mark, yet a string of plain ASCII stays Short: the mark
    // alone does not make a string wide.
    EXPECT_EQ(value("Caption").StringKind, TFormStringKind::Short);
    EXPECT_EQ(value("Color").Integer, -2147483633);
    EXPECT_EQ(value("Font.Style").Names, (std::vector<std::string>{"fsBold", "fsUnderline"}));
    EXPECT_EQ(value("Enabled"), TFormValue::OfBoolean(false));
    EXPECT_EQ(value("Visible"), TFormValue::OfBoolean(true));
    EXPECT_EQ(value("PopupMenu").Kind, TFormValueKind::Nil);
    EXPECT_EQ(value("Glyph.Data").Bytes, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C, 0x0D}));
    // The minus sign applies to hex numbers too: -$10 is -16.
    EXPECT_EQ(value("Big").Integer, -16);
    EXPECT_EQ(value("Ratio").Extended.ToLongDouble(), 1500.0L);
    EXPECT_EQ(value("Scale").Kind, TFormValueKind::Single);
    EXPECT_EQ(value("Scale").Single, 2.5f);
    EXPECT_EQ(value("Price").Kind, TFormValueKind::Currency);
    // 12.5 times 10000 gives 125000 units.
    EXPECT_EQ(value("Price").Integer, 125000);
    EXPECT_EQ(value("When").Kind, TFormValueKind::Date);
    EXPECT_EQ(value("When").Date, 2.0);
    const TFormValue items = value("Items");
    // Stops the test if the count is off, because the next lines index into the list. Items have
    // no separators, so 'a', 1 and the empty inner list are told apart by their tokens alone.
    ASSERT_EQ(items.Items.size(), 3u);
    EXPECT_EQ(items.Items[0].Text, "a");
    EXPECT_EQ(items.Items[2].Kind, TFormValueKind::List);
    const TFormValue cols = value("Cols");
    ASSERT_EQ(cols.CollectionItems.size(), 2u);
    EXPECT_EQ(cols.CollectionItems[0].Order, 4);
    EXPECT_EQ(cols.CollectionItems[0].Properties[0].Name, "Width");
    // A bare "item" must leave the flag unset, or writing the tree back would add an order the
    // file never had.
    EXPECT_FALSE(cols.CollectionItems[1].HasOrder);
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_TRUE(root.Children[0].Inline);
    EXPECT_EQ(root.Children[0].ChildPos, 1);
    EXPECT_EQ(root.Children[0].ClassName, "TFrame1");
}

TEST(TextForm, StringsTakeTheKindTheirCharactersNeed) {
    struct Case {
        const char* text;
        TFormStringKind kind;
        std::u32string chars;
    };
    const Case cases[] = {
        {"'abc'", TFormStringKind::Short, U"abc"},
        {"''", TFormStringKind::Short, U""},
        {"#233#$FF", TFormStringKind::Short, {0xE9, 0xFF}},
        {"'a'#8364", TFormStringKind::Wide, {U'a', 0x20AC}},
        {"#128512", TFormStringKind::Wide, {0x1F600}},
        // Without a byte-order mark quoted bytes are taken one by one.
        {"'\xC3\xA9'", TFormStringKind::Short, {0xC3, 0xA9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TFormValue v = ReadValue(c.text);
        EXPECT_EQ(v.StringKind, c.kind);
        // Comparing code points puts the kinds on one footing: a Short byte E9 and a Wide unit E9
        // both count as U+00E9, and a surrogate pair counts as one character.
        EXPECT_EQ(v.StringCodePoints(), c.chars);
    }
    // 128512 is 1F600 hex. Less 10000 hex this leaves F600, whose upper ten bits (3D) are added to
    // D800 and lower ten (200) to DC00, which gives D83D and DE00.
    EXPECT_EQ(ReadValue("#128512").Wide, (std::u16string{0xD83D, 0xDE00}));
    // Length matters as well as characters: 300 plain letters are read as Long although three of
    // them are Short.
    EXPECT_EQ(ReadValue("'" + std::string(300, 'x') + "'").StringKind, TFormStringKind::Long);
    // With a byte-order mark quoted characters are UTF-8.
    const TFormObject bom =
        ReadTextForm("\xEF\xBB\xBFobject A: TA P = '\xC3\xA9\xE2\x82\xAC' end", "t");
    // The same bytes C3 A9 that gave two characters in the table above now give the single
    // character E9, and E2 82 AC gives 20AC.
    EXPECT_EQ(bom.Properties[0].Value.StringCodePoints(), (std::u32string{0xE9, 0x20AC}));
}

TEST(TextForm, NamesAndDotsAreSeparateTokens) {
    struct Case {
        const char* text;
        const char* name;
        const char* ident; // the value, an identifier
    };
    const Case cases[] = {
        {"Font . Name = Arial", "Font.Name", "Arial"},
        {"Font\n    .Name = Arial", "Font.Name", "Arial"},
        {"Glyphs.PicLeft\t. Data = x", "Glyphs.PicLeft.Data", "x"},
        {"PopupMenu = Form2 . PopupMenu1", "PopupMenu", "Form2.PopupMenu1"},
        {"PopupMenu = Form2.\r\n  PopupMenu1", "PopupMenu", "Form2.PopupMenu1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TFormObject obj = ReadTextForm("object A: TA\n  "s + c.text + "\nend\n", "t");
        ASSERT_EQ(obj.Properties.size(), 1u);
        EXPECT_EQ(obj.Properties[0].Name, c.name);
        // The value must hold the joined path without the spaces or line breaks around its dots,
        // since it is compared with the plain identifier.
        EXPECT_EQ(obj.Properties[0].Value, TFormValue::OfIdent(c.ident));
        // The canonical layout is asked for because the default one gives a file back in its own
        // spelling, which would keep "Font . Name" with its spaces.
        EXPECT_NE(WriteTextForm(obj, TFormLayout::Canonical)
                      .find("  "s + c.name + " = " + c.ident + "\r\n"),
                  std::string::npos);
    }
    // A dot has to be followed by an identifier; here it meets an equals sign, a second dot, a
    // number and a quoted string.
    for (const char* bad : {"Font. = 1", "Font..Name = 1", "Font.1 = 1", "P = a. 'b'"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadTextForm("object A: TA\n  "s + bad + "\nend\n", "t"), EFormFileError);
    }
}

TEST(TextForm, CharactersBeyondSixteenBitsTravelAsSurrogatePairs) {
    struct Case {
        const char* what;
        TFormValue value;
        const char* text;
    };
    // This value is filled in field by field to get the Utf8 kind with its bytes in Text. The
    // writer must decode those four bytes to U+1F600 and spell it as the pair 55357 and 56832.
    TFormValue utf8;
    utf8.Kind = TFormValueKind::String;
    utf8.StringKind = TFormStringKind::Utf8;
    utf8.Text = "a\xF0\x9F\x98\x80"; // U+1F600
    const Case cases[] = {
        {"a pair read as two codes", ReadValue("#55296#57343"), "#55296#57343"},
        {"a code beyond 16 bits", ReadValue("#66559"), "#55296#57343"},
        {"a UTF-8 string", utf8, "'a'#55357#56832"},
        {"an unpaired surrogate", TFormValue::OfWide(u"\xDC00x"), "#56320'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WriteValue(c.value), c.text);
        // text -> binary -> text
        TFormObject obj;
        obj.ClassName = "TA";
        // Starts from the expected text rather than from c.value, so the binary step also proves
        // that this spelling can be read.
        obj.Properties.push_back({"P", ReadValue(c.text)});
        const TFormObject binary = ReadBinaryForm(WriteBinaryForm(obj), "t");
        EXPECT_EQ(WriteValue(binary.Properties[0].Value), c.text);
    }
    // 66559 is 103FF hex; less 10000 hex it leaves 3FF, so the upper half is D800 with nothing
    // added and the lower half is DC00 plus 3FF, DFFF.
    EXPECT_EQ(ReadValue("#66559").Wide, (std::u16string{0xD800, 0xDFFF}));
    // A long string is cut after 64 units, which may fall inside a pair; the pieces join back.
    TFormObject faces;
    faces.ClassName = "TA";
    // The leading letter shifts the pairs by one unit: pair k takes units 2k and 2k+1, so the 32nd
    // takes units 64 and 65 and the cut after 64 falls between its halves.
    faces.Properties.push_back(
        {"P", TFormValue::OfWide(u"a" + CodePointsToUtf16(std::u32string(40, 0x1F600)))});
    const std::string written = WriteTextForm(faces);
    EXPECT_NE(written.find("#55357 +\r\n    #56832"), std::string::npos) << written;
    // The tree read back carries its source text and the one built in code has none; they still
    // compare equal, so equality is about content and not spelling.
    EXPECT_EQ(ReadTextForm(written, "t"), faces);
}

TEST(TextForm, FloatsAreWrittenShortestAndReadBackExactly) {
    struct Case {
        long double value;
        const char* text;
    };
    // The digits are the fewest that read back to the same long double, hence 0.1 but twenty
    // digits for a third. A whole value keeps ".0" or an exponent, which sets it apart from an
    // integer.
    const Case cases[] = {
        {1.0L, "1.0"},   {0.1L, "0.1"},           {-0.0L, "-0.0"},
        {1e20L, "1E20"}, {-2.5e-10L, "-2.5E-10"}, {1.0L / 3.0L, "0.33333333333333333334"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TFormValue v = TFormValue::OfExtended(c.value);
        EXPECT_EQ(WriteValue(v), c.text);
        EXPECT_EQ(ReadValue(c.text).Extended, v.Extended);
    }
    // The ends of the range, where rounding is hardest: the largest value, the smallest normal one
    // and two subnormal ones. Their text is not pinned, just that it reads back to the same value.
    const long double extremes[] = {
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        -std::numeric_limits<long double>::denorm_min() * 12345,
        3.14159265358979323846264338327950288L,
    };
    for (long double x : extremes) {
        const TFormValue v = TFormValue::OfExtended(x);
        EXPECT_EQ(ReadValue(WriteValue(v)).Extended, v.Extended) << WriteValue(v);
    }
    // The shortest digits are sought in float precision. Widened to long double first, 0.1f is
    // about 0.1000000015 and would need many more digits.
    EXPECT_EQ(WriteValue(SingleOf(0.1f)), "0.1s");
    EXPECT_EQ(ReadValue("0.1s").Single, 0.1f);
    EXPECT_EQ(WriteValue(SingleOf(3.0f)), "3.0s");
    EXPECT_EQ(WriteValue(DateOf(45000.0)), "45000.0d");
    // The reader takes a date without a fraction, although the writer puts ".0" there.
    EXPECT_EQ(ReadValue("45000d").Date, 45000.0);
}

TEST(TextForm, CurrencyIsExactDecimal) {
    struct Case {
        const char* text;
        std::int64_t units;
    };
    // In units of one ten-thousandth, 0.00005 is 0.5 and goes to the even 0, 0.00015 is 1.5 and
    // goes to 2, and 0.000150001 lies just above that half and is no tie. The two longest cases
    // are the ends of the 64-bit range, and a zero with a huge exponent must stay zero instead of
    // being refused as too large.
    const Case cases[] = {
        {"12.3456c", 123456},
        {"-1c", -10000},
        {"0.00005c", 0}, // half to even
        {"0.00015c", 2}, // half to even
        {"0.000150001c", 2},
        {"1.5E2c", 1500000},
        {"922337203685477.5807c", INT64_MAX},
        {"-922337203685477.5808c", INT64_MIN},
        {"0.0E99c", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadValue(c.text).Integer, c.units);
    }
    // The lowest value has no positive counterpart in 64 bits, so the writer cannot get its digits
    // by simply negating it as a signed number.
    EXPECT_EQ(WriteValue(CurrencyOf(INT64_MIN)), "-922337203685477.5808c");
    EXPECT_EQ(WriteValue(CurrencyOf(10000)), "1.0c");
    // 5 units need the zeros after the point: without padding to four places the text would mean a
    // larger amount.
    EXPECT_EQ(WriteValue(CurrencyOf(5)), "0.0005c");
}

TEST(TextForm, RoundTripsAreByteIdentical) {
    const TFormObject tree = EveryKindTree();
    const std::string text = WriteTextForm(tree);
    const TFormObject fromText = ReadTextForm(text, "t");
    EXPECT_EQ(fromText, tree);
    // Made from the tree that was read from text, then used as the start of both trips below.
    // Comparing whole texts and whole byte sequences is stricter than comparing trees, as it also
    // catches a change in spelling or encoding.
    const auto binary = WriteBinaryForm(fromText);
    // text -> binary -> text
    EXPECT_EQ(WriteTextForm(ReadBinaryForm(binary, "t")), text);
    // binary -> text -> binary
    EXPECT_EQ(WriteBinaryForm(ReadTextForm(WriteTextForm(ReadBinaryForm(binary, "t")), "t")),
              binary);
}

// Pieces spelled as the writer writes them and pieces spelled otherwise come back alike; a
// changed value is written anew in its piece's line, however the piece was spelled.
TEST(TextForm, AFileIsWrittenBackAsItsTextAndAChangeRewritesOnlyItsLine) {
    // The spelling differs from the writer's on purpose: bare line feeds, no spaces around the
    // first equals sign, a trailing tab, and a letter given as #66.
    const std::string file = "object Form1: TForm1\n"
                             "  Left=10\t\n"
                             "  Top = 20\n"
                             "  Caption = 'A'#66\n"
                             "  Hint = 'C'\n"
                             "end\n";
    TFormObject tree = ReadTextForm(file, "t");
    EXPECT_EQ(WriteTextForm(tree), file);
    // Index picks the property and Line is the full line expected in place of the old one.
    // Rewriting the first normalises "Left=10" to "Left = 11" but keeps the tab behind it. The
    // last entry assigns the value already there, so its line must not change.
    const struct {
        std::size_t Index;
        TFormValue Value;
        std::string Line;
    } changes[] = {
        {0, TFormValue::OfInteger(11), "  Left = 11\t\n"},
        {1, TFormValue::OfInteger(21), "  Top = 21\n"},
        {2, TFormValue::OfAnsi("AC"), "  Caption = 'AC'\n"},
        {3, TFormValue::OfAnsi("C"), "  Hint = 'C'\n"},
    };
    for (const auto& c : changes) {
        // Each change starts from a fresh copy, so the cases do not add up. The copy keeps the
        // source text too, or its untouched lines could not come back as they were.
        TFormObject changed = tree;
        changed.Properties[c.Index].Value = c.Value;
        std::string expected = file;
        const std::size_t line = expected.find(changed.Properties[c.Index].Name);
        // Replaces from the two spaces of indentation before the name up to and including the line
        // feed. For Left the name is at 23 and the line feed at 31, so 11 characters from 21 are
        // exchanged.
        expected.replace(line - 2, expected.find('\n', line) + 1 - (line - 2), c.Line);
        EXPECT_EQ(WriteTextForm(changed), expected) << c.Line;
    }
}

TEST(TextForm, LongStringsInListsAndTheirPiecesReadBackWhole) {
    // 143 characters, enough for three pieces, with an apostrophe in the second and a line break
    // in the last. The empty string after it in the list must survive as an item of its own.
    const std::string longText = std::string(100, 'x') + "'" + std::string(40, 'y') + "\r\n";
    const TFormValue list = ListOf({TFormValue::OfAnsi(longText), TFormValue::OfAnsi("")});
    const std::string written = WriteValue(list);
    EXPECT_NE(written.find("' +\r\n"), std::string::npos);
    EXPECT_EQ(ReadValue(written), list);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(TextForm, BadInputRaisesOneClearError) {
    struct Case {
        const char* what;
        std::string text;
        // The line where the fault is reported, counted from 1. A final line feed starts a new
        // line, so "no end" reports 3 after two lines of text; unterminated hex data reports the
        // line of its opening brace, not the end of the file.
        std::size_t line;
        // Part of the reason, searched for within it, so a message may say more than the table
        // does.
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", 1, "expected 'object', 'inherited' or 'inline', found the end of the file"},
        {"no end", "object A: TA\n  X = 1\n", 3, "expected a property name or 'end'"},
        {"no class", "object A:\n= 1", 2, "expected a class name, found '='"},
        {"missing equals", "object A: TA\n  X 1\nend", 2, "expected '=', found the number 1"},
        {"unterminated string", "object A: TA\n  X = 'abc\nend", 2, "unterminated string"},
        {"string at the end of the file", "object A: TA\n  X = 'abc", 2, "unterminated string"},
        {"join without a string", "object A: TA\n  X = 'a' +\n  Y = 1\nend", 3,
         "expected a string after '+', found 'Y'"},
        {"character code too large", "object A: TA\n  X = #1114112\nend", 2,
         "character code out of range"},
        {"hash without digits", "object A: TA\n  X = #\nend", 2, "'#' without a character code"},
        {"odd hex digits", "object A: TA\n  D = {\n    ABC}\nend", 3, "odd number of hex digits"},
        {"unterminated hex", "object A: TA\n  D = {\n  AB", 2, "unterminated binary data"},
        {"bad hex digit", "object A: TA\n  D = {AG}\nend", 2, "invalid character 'G'"},
        {"integer too large", "object A: TA\n  X = 9223372036854775808\nend", 2,
         "integer out of range"},
        {"hex too large", "object A: TA\n  X = $10000000000000000\nend", 2, "integer out of range"},
        {"malformed number", "object A: TA\n  X = 12ab\nend", 2, "malformed number"},
        {"exponent without digits", "object A: TA\n  X = 1.5e\nend", 2, "exponent without digits"},
        {"float out of range", "object A: TA\n  X = 1e5000\nend", 2, "number out of range"},
        {"currency out of range", "object A: TA\n  X = 922337203685477.5808c\nend", 2,
         "number out of range"},
        {"value missing", "object A: TA\n  X = )\nend", 2, "expected a value, found ')'"},
        {"unexpected character", "object A: TA\n  X = @\nend", 2, "unexpected character '@'"},
        {"control character", "object A: TA\n\x01\nend", 2, "unexpected character #1"},
        {"set of numbers", "object A: TA\n  S = [1]\nend", 2, "expected a set element"},
        {"unterminated set", "object A: TA\n  S = [a, b\nend", 3, "expected ']', found 'end'"},
        {"unterminated list", "object A: TA\n  L = ('a'\n", 3, "expected a value"},
        {"bad collection", "object A: TA\n  C = < X = 1 >\nend", 2, "expected 'item' or '>'"},
        {"text after the root", "object A: TA\nend\nobject B: TB\nend", 3,
         "text after the end of the root object"},
        {"lists nested too deeply", "object A: TA\n  L = " + Repeat("(", 500), 2,
         "values nested too deeply"},
        {"objects nested too deeply", Repeat("object A: TA\n", 500), 102,
         "objects nested too deeply"},
        {"child position not an integer", "object A: TA [x]\nend", 1,
         "expected an integer for the child position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand because the fields of the error are checked too. An exception of another
        // type is not caught here and fails the test.
        try {
            ReadTextForm(c.text, "in.dfm");
            ADD_FAILURE() << "no error";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.FileName(), "in.dfm");
            EXPECT_EQ(e.Where(), EFormFileError::wLine);
            EXPECT_EQ(e.Position(), c.line);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
            EXPECT_NE(std::string(e.what()).find("in.dfm: line "), std::string::npos);
        }
    }
}

TEST(TextForm, EveryTruncationIsAnErrorNeverACrash) {
    // The longest cut tried is three characters short, which drops CR LF and the last letter of
    // "end"; a cut of two would still be a whole form. The bound adds to n rather than subtracting
    // from the unsigned size, which could wrap around.
    const std::string whole = WriteTextForm(EveryKindTree());
    // Only a cut of the final line end leaves a whole form.
    for (std::size_t n = 0; n + 2 < whole.size(); ++n)
        EXPECT_THROW(ReadTextForm(whole.substr(0, n), "cut"), EFormFileError) << n;
}

TEST(TextForm, RefusesWhatTextCannotHold) {
    const auto write = [](const std::string& name, TFormValue v) {
        TFormObject obj;
        obj.ClassName = "TA";
        obj.Properties.push_back({name, std::move(v)});
        return WriteTextForm(obj);
    };
    EXPECT_THROW(write("Not a name", TFormValue::OfNil()), EFormFileError);
    EXPECT_THROW(write("P", TFormValue::OfIdent("a b")), EFormFileError);
    // An identifier spelled True would read back as a Boolean, so the writer refuses it instead of
    // changing its kind.
    EXPECT_THROW(write("P", TFormValue::OfIdent("True")), EFormFileError);
    EXPECT_THROW(write("P", TFormValue::OfSet({"1x"})), EFormFileError);
    // Infinity, like the NaN below, has no digits to write.
    EXPECT_THROW(write("P", TFormValue::OfExtended(std::numeric_limits<long double>::infinity())),
                 EFormFileError);
    EXPECT_THROW(write("P", SingleOf(std::numeric_limits<float>::quiet_NaN())), EFormFileError);
    TFormObject nameless;
    // The class name is empty, and the reader demands one in every header.
    EXPECT_THROW(WriteTextForm(nameless), EFormFileError);
}

} // namespace
