// SPDX-License-Identifier: MIT
#include "platform/streaming/format/BinaryForm.h"

#include "platform/streaming/format/TextForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// Checks the binary form writer and reader against byte strings spelled out by hand, and against
// each other. Simple and OneProperty build the two sides of one form with a single property, a
// tree and its bytes, so a value test need give just the bytes of the value. Further tests wrap a
// stream in a resource header, change a tree that was read and write it again, or feed damaged
// input and check the file name, offset and reason of the error. Literals with a zero byte carry
// the s suffix, since a plain literal turned into a std::string would end at the first zero.
TFormObject Simple(const std::string& property, TFormValue value) {
    TFormObject obj;
    obj.ClassName = "TA";
    obj.Properties.push_back({property, std::move(value)});
    return obj;
}

// The bytes that follow "TPF0" for class TA, no name, and one property P.
std::string OneProperty(const std::string& valueBytes) {
    // A length byte precedes each name, and the zero after TA is the empty object name. The type
    // byte of the value so lands at offset 10: 4 for the signature, 3 for TA, 1 for the empty
    // name, 2 for P. The two closing zeros end the property list and the list of children.
    return ("TPF0\x02TA\x00\x01P"s) + valueBytes + ("\x00\x00"s);
}

// Spells out a whole stream by hand, with a child that has both flags and a child position, so
// that a mistake made alike in writer and reader still shows.
TEST(BinaryForm, WritesTheDocumentedLayout) {
    TFormObject obj;
    obj.ClassName = "TForm1";
    obj.Name = "Form1";
    obj.Properties.push_back({"Left", TFormValue::OfInteger(10)});
    obj.Properties.push_back({"Caption", TFormValue::OfAnsi("Hi")});
    TFormObject child;
    child.ClassName = "TB";
    child.Name = "B";
    child.Inherited = true;
    child.HasChildPos = true;
    child.ChildPos = 2;
    obj.Children.push_back(child);
    // The root has no flags byte, so its class name follows the signature at once. The child
    // starts with F3, which is F0 with 1 for inherited and 2 for a child position, and then the
    // position as an integer value, 02 02. The last zero ends the root's children. The literal is
    // broken before Form1, Caption and B because their first letters are hex digits, which the
    // escape before them would swallow.
    const std::string expected = "TPF0"
                                 "\x06TForm1\x05"
                                 "Form1"
                                 "\x04Left\x02\x0A"
                                 "\x07"
                                 "Caption\x06\x02Hi"
                                 "\x00"
                                 "\xF3\x02\x02\x02TB\x01"
                                 "B\x00\x00"
                                 "\x00"s;
    EXPECT_EQ(StringOf(WriteBinaryForm(obj)), expected);
}

TEST(BinaryForm, IntegersTakeTheSmallestType) {
    struct Case {
        std::int64_t value;
        std::string bytes;
    };
    // Values on both sides of each limit: 127 still fits the one byte of type 02, while 128 takes
    // type 03 as 80 00, low byte first. Likewise 32768 moves on to type 04, and 2147483648 to the
    // eight bytes of type 13.
    const Case cases[] = {
        {0, ("\x02\x00"s)},
        {127, "\x02\x7F"},
        {-128, "\x02\x80"},
        {128, ("\x03\x80\x00"s)},
        {-129, "\x03\x7F\xFF"},
        {32767, "\x03\xFF\x7F"},
        {32768, ("\x04\x00\x80\x00\x00"s)},
        {-2147483648LL, ("\x04\x00\x00\x00\x80"s)},
        {2147483648LL, ("\x13\x00\x00\x00\x80\x00\x00\x00\x00"s)},
        {INT64_MIN, ("\x13\x00\x00\x00\x00\x00\x00\x00\x80"s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto bytes = WriteBinaryForm(Simple("P", TFormValue::OfInteger(c.value)));
        EXPECT_EQ(StringOf(bytes), OneProperty(c.bytes));
        // Reading back also checks the sign: the byte 80 must come out as -128, not 128.
        EXPECT_EQ(ReadBinaryForm(bytes, "t").Properties[0].Value.Integer, c.value);
    }
}

TEST(BinaryForm, ReadsEveryValueTypeAsWritten) {
    struct Case {
        const char* what;
        std::string bytes;
        TFormValueKind kind;
    };
    const Case cases[] = {
        {"int8", "\x02\xFE", TFormValueKind::Integer},
        {"int16 not minimal", ("\x03\x05\x00"s), TFormValueKind::Integer},
        {"extended 1.0", ("\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"s),
         TFormValueKind::Extended},
        {"short string",
         "\x06\x03"
         "abc",
         TFormValueKind::String},
        {"identifier",
         "\x07\x06"
         "clBlue",
         TFormValueKind::Ident},
        {"false", "\x08", TFormValueKind::Boolean},
        {"true", "\x09", TFormValueKind::Boolean},
        {"binary", ("\x0A\x02\x00\x00\x00\xAB\xCD"s), TFormValueKind::Binary},
        {"set",
         ("\x0B\x06"
          "akLeft\x05"
          "akTop\x00"s),
         TFormValueKind::Set},
        {"long string",
         ("\x0C\x02\x00\x00\x00"
          "ab"s),
         TFormValueKind::String},
        {"nil", "\x0D", TFormValueKind::Nil},
        {"collection",
         ("\x0E\x01\x00\x02\x07\x01\x01"
          "A\x02\x01\x00\x00"s),
         TFormValueKind::Collection},
        {"single", ("\x0F\x00\x00\xC0\x3F"s), TFormValueKind::Single},
        {"currency", ("\x10\x10\x27\x00\x00\x00\x00\x00\x00"s), TFormValueKind::Currency},
        {"date", ("\x11\x00\x00\x00\x00\x00\x00\xF0\x3F"s), TFormValueKind::Date},
        {"wide string", ("\x12\x01\x00\x00\x00\xAC\x20"s), TFormValueKind::String},
        {"UTF-8 string", ("\x14\x02\x00\x00\x00\xC3\xA9"s), TFormValueKind::String},
        {"list", ("\x01\x06\x01x\x02\x01\x00"s), TFormValueKind::List},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto input = BytesOf(OneProperty(c.bytes));
        const TFormObject obj = ReadBinaryForm(input, "t");
        // An assertion that stops the test, as the next line indexes the first property.
        ASSERT_EQ(obj.Properties.size(), 1u);
        EXPECT_EQ(obj.Properties[0].Value.Kind, c.kind);
        // Written back byte for byte, but for an integer in a wider type than it needs.
        if (c.kind != TFormValueKind::Integer || c.bytes[0] == vaInt8) {
            EXPECT_EQ(WriteBinaryForm(obj), input);
        }
    }
}

TEST(BinaryForm, DecodesValues) {
    // The lambda returns the value by copy, so it outlives the temporary tree it is taken from.
    const auto read = [](const std::string& bytes) {
        return ReadBinaryForm(BytesOf(OneProperty(bytes)), "t").Properties[0].Value;
    };
    // The bytes are low byte first throughout. In the extended value the last two, FF 3F, are the
    // exponent and the 80 before them is the leading one bit, which makes 1.0. The currency gives
    // its stored whole number, hex 2710, as 10000. The wide string counts characters, one for AC
    // 20, but the UTF-8 string counts bytes, two for C3 A9.
    EXPECT_EQ(read("\x02\xFE").Integer, -2);
    EXPECT_EQ(read(("\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"s)).Extended.ToLongDouble(),
              1.0L);
    EXPECT_EQ(read(("\x0F\x00\x00\xC0\x3F"s)).Single, 1.5f);
    EXPECT_EQ(read(("\x10\x10\x27\x00\x00\x00\x00\x00\x00"s)).Integer, 10000);
    EXPECT_EQ(read(("\x11\x00\x00\x00\x00\x00\x00\xF0\x3F"s)).Date, 1.0);
    EXPECT_EQ(read(("\x12\x01\x00\x00\x00\xAC\x20"s)).Wide, u"\x20AC");
    EXPECT_EQ(read(("\x14\x02\x00\x00\x00\xC3\xA9"s)).StringAsUtf8(), "\xC3\xA9");
    const TFormValue set = read(("\x0B\x06"
                                 "akLeft\x05"
                                 "akTop\x00"s));
    EXPECT_EQ(set.Names, (std::vector<std::string>{"akLeft", "akTop"}));
    // Traced: 01 00 is an item with no properties. Then 02 07 is an order of 7 for the second
    // item, 01 starts its list, 01 A names a property whose value is 02 01, and one zero ends the
    // item, the other the collection.
    const TFormValue collection = read(("\x0E\x01\x00\x02\x07\x01\x01"
                                        "A\x02\x01\x00\x00"s));
    ASSERT_EQ(collection.CollectionItems.size(), 2u);
    EXPECT_FALSE(collection.CollectionItems[0].HasOrder);
    EXPECT_TRUE(collection.CollectionItems[0].Properties.empty());
    EXPECT_TRUE(collection.CollectionItems[1].HasOrder);
    EXPECT_EQ(collection.CollectionItems[1].Order, 7);
    ASSERT_EQ(collection.CollectionItems[1].Properties.size(), 1u);
    EXPECT_EQ(collection.CollectionItems[1].Properties[0].Name, "A");
}

// Equal trees show that nothing was lost in reading. Writing the tree that was read must then give
// the same bytes, so whatever reading keeps beside the values does not change the output.
TEST(BinaryForm, EveryKindRoundTripsThroughTheTree) {
    const TFormObject tree = EveryKindTree();
    const auto bytes = WriteBinaryForm(tree);
    const TFormObject back = ReadBinaryForm(bytes, "t");
    EXPECT_EQ(back, tree);
    EXPECT_EQ(WriteBinaryForm(back), bytes);
}

TEST(BinaryForm, ReadsTheResourceWrappedContainer) {
    const TFormObject tree = EveryKindTree();
    const std::string stream = StringOf(WriteBinaryForm(tree));
    const std::uint32_t n = static_cast<std::uint32_t>(stream.size());
    // Four bytes, low byte first; each cast keeps the lowest eight bits of the shifted number.
    const std::string size{static_cast<char>(n), static_cast<char>(n >> 8),
                           static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
    // The header is FF and the resource type 10 in two bytes, a name that ends at a zero byte, the
    // two bytes 30 10, and the size of the stream.
    const std::string named = ("\xFF\x0A\x00TFORM1\x00\x30\x10"s) + size + stream;
    // The tree here was never in a resource, so comparing equal also shows that the wrapper takes
    // no part in the comparison of trees.
    EXPECT_EQ(ReadBinaryForm(BytesOf(named), "t"), tree);
    // A name may also be a number: FF in place of the first letter, then the number in two bytes,
    // here 1.
    const std::string ordinal = ("\xFF\x0A\x00\xFF\x01\x00\x30\x10"s) + size + stream;
    EXPECT_EQ(ReadBinaryForm(BytesOf(ordinal), "t"), tree);
    // What follows the declared size is another resource, not part of the form.
    EXPECT_EQ(ReadBinaryForm(BytesOf(named + "\xFF\x0A\x00"s), "t"), tree);
}

// Wraps stream in a resource header with a name. The size counts stream alone, so the bytes in
// after lie outside the resource.
std::string Resource(const std::string& stream, const std::string& after) {
    const std::uint32_t n = static_cast<std::uint32_t>(stream.size());
    const std::string size{static_cast<char>(n), static_cast<char>(n >> 8),
                           static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
    return ("\xFF\x0A\x00TFORM1\x00\x30\x10"s) + size + stream + after;
}

TEST(BinaryForm, AFileIsWrittenBackAsItsBytesAndAChangeRewritesOnlyItsOwn) {
    // Left in 32 bits where 8 would do, and bytes after the resource.
    const std::string head = "TPF0\x06TForm1\x05"
                             "Form1\x04Left\x04\x0A\x00\x00\x00"s;
    const std::string file = Resource(head + "\x03Top\x02\x05\x00\x00"s, "\x00\x00"s);
    TFormObject tree = ReadBinaryForm(BytesOf(file), "t");
    EXPECT_EQ(StringOf(WriteBinaryForm(tree)), file);
    // The canonical layout drops what was kept of the file: the 10 shrinks from 04 0A 00 00 00 to
    // 02 0A, and both the resource header and the bytes after it are gone.
    EXPECT_EQ(StringOf(WriteBinaryForm(tree, TFormLayout::Canonical)),
              "TPF0\x06TForm1\x05"
              "Form1\x04Left\x02\x0A\x03Top\x02\x05\x00\x00"s);
    // A new Top is written as writers write it; the resource takes its new size.
    tree.Properties[1].Value = TFormValue::OfInteger(300);
    // 300 is hex 012C and takes type 03 as 2C 01. Left was not assigned, so it stays in its 32
    // bits, which head still spells out.
    EXPECT_EQ(StringOf(WriteBinaryForm(tree)),
              Resource(head + "\x03Top\x03\x2C\x01\x00\x00"s, "\x00\x00"s));
    // Text spellings mean nothing to binary, nor binary ones to text.
    EXPECT_EQ(StringOf(WriteBinaryForm(ReadTextForm("object Form1: TForm1 Left = 10 end", "t"))),
              "TPF0\x06TForm1\x05"
              "Form1\x04Left\x02\x0A\x00\x00"s);
    EXPECT_EQ(WriteTextForm(tree), WriteTextForm(tree, TFormLayout::Canonical));
}

TEST(BinaryForm, LongClassNamesGetAFlagsByteSoTheyReadBack) {
    TFormObject obj;
    // One letter and 244 more make 245, hex F5. As a bare length byte that would read as a flags
    // byte, since those start at F0.
    obj.ClassName = "T" + std::string(244, 'x');
    const auto bytes = WriteBinaryForm(obj);
    // The first byte after the signature is a flags byte with no flag set; the length byte F5 can
    // then only be a length.
    EXPECT_EQ(bytes[4], 0xF0);
    EXPECT_EQ(ReadBinaryForm(bytes, "t"), obj);
}

TEST(BinaryForm, RefusesWhatTheFormatCannotHold) {
    // Names and identifiers have a single length byte, so 255 characters is the limit and 256
    // cannot be written.
    EXPECT_THROW(WriteBinaryForm(Simple(std::string(256, 'P'), TFormValue::OfNil())),
                 EFormFileError);
    EXPECT_THROW(WriteBinaryForm(Simple("P", TFormValue::OfIdent(std::string(256, 'i')))),
                 EFormFileError);
    // An empty name would be written as a lone zero, the very byte that ends a property list or a
    // set, and what follows would be misread. An object without a class name is refused too.
    EXPECT_THROW(WriteBinaryForm(Simple("", TFormValue::OfNil())), EFormFileError);
    EXPECT_THROW(WriteBinaryForm(Simple("P", TFormValue::OfSet({"a", ""}))), EFormFileError);
    EXPECT_THROW(WriteBinaryForm(TFormObject()), EFormFileError);
    // A short string too long for its length byte is written as a long string instead.
    TFormValue s = TFormValue::OfAnsi("x");
    s.Text = std::string(300, 'x');
    // Index 10 is the type byte of the value, as laid out in OneProperty.
    EXPECT_EQ(WriteBinaryForm(Simple("P", s))[10], vaLString);
}

// Gives all the openings first and then all the closings: depth 2 with a and b gives aabb. An
// empty close leaves the openings unended, which does for input that must fail on the way in.
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

TEST(BinaryForm, BadInputRaisesOneClearError) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t offset;
        const char* reason;
    };
    // Eight bytes, up to where the property list starts. With a property P after it, the length of
    // the name is at 8, the value type at 10 and the value at 11.
    const std::string head = "TPF0\x02TA\x00"s;
    // The offset is that of the item that failed, not the end of the data: a long string with too
    // great a length is reported at the length, 11. The wide string claims hex 80000000
    // characters, whose size in bytes would wrap to zero in 32 bits. Nested lists take one byte
    // each from offset 10, so 110 is the 101st. Nested objects take five bytes each from offset 4,
    // so the failing one is the 101st below the root.
    const Case cases[] = {
        {"empty", "", 0, "not a form file"},
        {"short signature", "TPF", 0, "not a form file"},
        {"wrong signature", "TPF1\x02TA\x00\x00\x00"s, 0, "not a form file"},
        {"nothing after the signature", "TPF0", 4, "unexpected end of data in object header"},
        {"class name cut short", "TPF0\x05TA", 5, "unexpected end of data in class name"},
        {"no property list end", head, 8, "unexpected end of data in property list"},
        {"property name cut short", head + "\x04Le", 9, "unexpected end of data"},
        {"value missing", head + "\x01P", 10, "unexpected end of data in value type"},
        {"unknown value type", head + "\x01P\x63", 10, "unknown value type 99 for property P"},
        {"end marker as a value", head + ("\x01P\x00"s), 10, "unknown value type 0"},
        {"int32 cut short", head + "\x01P\x04\x01\x02", 11, "unexpected end of data in integer"},
        {"extended cut short", head + "\x01P\x05\x01\x02\x03", 11, "extended value"},
        {"long string longer than the file",
         head + "\x01P\x0C\xFF\xFF\xFF\xFF"
                "abc",
         11, "length 4294967295 of long string exceeds the 3 bytes left"},
        {"binary longer than the file", head + ("\x01P\x0A\x10\x00\x00\x00\x01\x02\x00\x00"s), 11,
         "length 16 of binary data exceeds the 4 bytes left"},
        {"wide string count overflowing",
         head + "\x01P\x12\x00\x00\x00\x80"
                "ab"s,
         11, "exceeds"},
        {"short string cut short",
         head + "\x01P\x06\x09"
                "abc",
         12, "string"},
        {"unterminated set",
         head + "\x01P\x0B\x02"
                "ab",
         14, "unexpected end of data in set"},
        {"unterminated list", head + "\x01P\x01\x02\x01", 13, "unexpected end of data in list"},
        {"collection item without a list", head + "\x01P\x0E\x02\x01\x07", 13,
         "collection item does not start a list"},
        {"child position not an integer",
         "TPF0\xF2\x06\x01"
         "a\x02TA\x00\x00\x00"s,
         5, "expected an integer for child position, found value type 6"},
        {"empty class name", ("TPF0\x00\x00\x00\x00"s), 4, "object without a class name"},
        {"data after the root", head + ("\x00\x00\x00"s), 10,
         "data after the end of the root object"},
        {"lists nested too deeply",
         head + "\x01P" + Nested(200, "\x01", std::string(1, '\0')) + ("\x00\x00"s), 110,
         "values nested too deeply"},
        {"objects nested too deeply", "TPF0" + Nested(200, ("\x02TA\x00\x00"s), ""), 4 + 5 * 101,
         "objects nested too deeply"},
        {"resource type not RCDATA", ("\xFF\x05\x00X\x00\x30\x10\x00\x00\x00\x00"s), 1,
         "not a form file"},
        {"resource name unterminated", "\xFF\x0A\x00TFORM1"s, 9,
         "unexpected end of data in resource name"},
        {"resource size beyond the file", ("\xFF\x0A\x00X\x00\x30\x10\xFF\x00\x00\x00TPF0"s), 7,
         "resource size 255 exceeds the 4 bytes left"},
        {"resource holding something else",
         ("\xFF\x0A\x00X\x00\x30\x10\x04\x00\x00\x00"
          "ABCD"s),
         11, "not a form file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand rather than with EXPECT_THROW, because the fields of the error are
        // checked too.
        try {
            ReadBinaryForm(BytesOf(c.bytes), "in.dfm");
            ADD_FAILURE() << "no error";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.FileName(), "in.dfm");
            EXPECT_EQ(e.Where(), EFormFileError::wOffset);
            EXPECT_EQ(e.Position(), c.offset);
            // The table gives a fragment of the reason, so the full text is printed when it is not
            // found.
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
            EXPECT_NE(std::string(e.what()).find("in.dfm: offset "), std::string::npos);
        }
    }
}

TEST(BinaryForm, EveryTruncationIsAnErrorNeverACrash) {
    // The stream has no resource around it and its last byte ends the root's children, so even the
    // cut that loses one byte must fail.
    const std::string whole = StringOf(WriteBinaryForm(EveryKindTree()));
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_THROW(ReadBinaryForm(BytesOf(whole.substr(0, n)), "cut"), EFormFileError) << n;
}

} // namespace
