// SPDX-License-Identifier: MIT
#include "platform/streaming/format/BinaryForm.h"

#include "platform/bytes/ByteReader.h"
#include "platform/streaming/format/FormTreeBuilder.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// Turns the bytes of a binary form into a stream of sink events and writes such events, or a whole
// tree, back to bytes. Reading unwraps the container, then one recursive descent emits each
// object's header, properties, children and end, noting which bytes of the shared source each came
// from. Writing follows the same order through Begin, Property and End, with a stack of open
// objects that decides when a property list is closed. In kept layout an item's old bytes are read
// again and reused while they still say what the item says, so reader and writer must change
// together.
constexpr std::uint8_t kFlagsMark = 0xF0;
constexpr std::uint8_t kFlagInherited = 0x01;
constexpr std::uint8_t kFlagChildPos = 0x02;
constexpr std::uint8_t kFlagInline = 0x04;
constexpr std::uint16_t kResourceTypeRcData = 10;

// Reads the range from begin to end of data, but counts positions from the start of data, so
// errors and spellings inside a container still refer to the whole file.
class TBinaryReader {
public:
    // source: the file whose items get their spellings; null for none.
    TBinaryReader(const std::uint8_t* data, std::size_t begin, std::size_t end,
                  const std::string& fileName, std::shared_ptr<const TFormSource> source = nullptr)
        : FSource(std::move(source)),
          FIn({data + begin, end - begin}, begin,
              [&fileName](std::uint64_t offset, const std::string& reason) {
                  // The callback holds fileName by reference, so the string passed in has to
                  // outlive the reader.
                  throw EFormFileError::AtOffset(fileName, static_cast<std::size_t>(offset),
                                                 reason);
              },
              {"unexpected end of data in ", false}) {}

    // Takes an offset in the whole data, while FailAt wants one within the range. With begin at 4,
    // an offset of 10 is passed on as 6 and reported as 10 again.
    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
        FIn.FailAt(offset - FIn.FileOffset(0), reason);
    }

    // Offsets in the whole data, as errors report them.
    std::size_t Pos() const { return static_cast<std::size_t>(FIn.FileOffset(FIn.Pos())); }
    bool AtEnd() const { return FIn.AtEnd(); }

    std::uint8_t Peek(const char* what) const { return FIn.Peek(what); }
    std::uint8_t Byte(const char* what) { return FIn.U8(what); }
    std::uint64_t Unsigned(std::size_t bytes, const char* what) {
        return FIn.Unsigned(bytes, what);
    }

    std::string Bytes(std::size_t count, const char* what) {
        const auto bytes = FIn.Bytes(count, what);
        return std::string(bytes.begin(), bytes.end());
    }

    // A 32-bit length, checked against what is left before anything is allocated.
    std::size_t Length(std::size_t unitSize, const char* what) {
        // Taken before the four length bytes are read, so that the error points at the length
        // itself.
        const std::size_t at = Pos();
        const std::uint64_t count = Unsigned(4, what);
        // Dividing what is left avoids the overflow that multiplying the count could bring. With
        // 10 bytes left and units of 2, a count of 5 passes and 6 is refused.
        if (count > FIn.Remaining() / unitSize)
            Fail(at, std::string("length ") + std::to_string(count) + " of " + what +
                         " exceeds the " + std::to_string(FIn.Remaining()) + " bytes left");
        return static_cast<std::size_t>(count);
    }

    std::string ShortString(const char* what) { return Bytes(Byte(what), what); }

    // The caller has already consumed the type byte, which is why the error points one byte back.
    // The casts to signed types extend the sign: a one-byte FF becomes -1.
    std::int64_t IntegerOfType(std::uint8_t type, const char* what) {
        switch (type) {
        case vaInt8:
            return static_cast<std::int8_t>(Unsigned(1, what));
        case vaInt16:
            return static_cast<std::int16_t>(Unsigned(2, what));
        case vaInt32:
            return static_cast<std::int32_t>(Unsigned(4, what));
        case vaInt64:
            return static_cast<std::int64_t>(Unsigned(8, what));
        default:
            Fail(Pos() - 1, std::string("expected an integer for ") + what + ", found value type " +
                                std::to_string(type));
        }
    }

    // The sink gets BeginObject, then the object's properties, then its children in full, then
    // EndObject. Depth is 0 for the root and grows by one per child, which bounds the recursion on
    // nested input.
    void Object(int depth, TFormSink& sink) {
        if (depth > MaxFormNesting) Fail(Pos(), "objects nested too deeply");
        TFormObject header;
        const std::size_t start = Pos();
        Header(header);
        header.Header = Spelling(start);
        // What comes before the root and after it belongs to it.
        if (depth == 0 && header.Header) header.Header.Begin = 0;
        sink.BeginObject(std::move(header));
        // The list ends with a null byte where the next property's name length would stand, so it
        // has to be peeked at before a name is read.
        while (Peek("property list") != vaNull) {
            const std::size_t at = Pos();
            // Values go on counting from the object's depth, so nested objects and nested lists
            // share one limit.
            TFormProperty p = Property(depth);
            p.Spelling = Spelling(at);
            sink.Property(std::move(p));
        }
        Byte("property list");
        while (Peek("child list") != vaNull)
            Object(depth + 1, sink);
        // Noted before the terminator is consumed, so the footer's own bytes are that terminator.
        // For the root the spelling is then stretched to the end of the source, past the end of a
        // wrapped resource as well.
        const std::size_t end = Pos();
        Byte("child list");
        TFormSpelling footer = Spelling(end);
        if (depth == 0 && footer) footer.End = FSource->Text.size();
        sink.EndObject(std::move(footer));
    }

    void Header(TFormObject& obj) {
        obj.Position = {EFormFileError::wOffset, Pos()};
        // A first byte of F0 or more is a flags byte, anything lower is the class name's length.
        // F2 announces a child position, while 06 starts a six-byte class name without flags.
        if ((Peek("object header") & 0xF0) == kFlagsMark) {
            const std::uint8_t flags = Byte("object header");
            obj.Inherited = (flags & kFlagInherited) != 0;
            obj.Inline = (flags & kFlagInline) != 0;
            if (flags & kFlagChildPos) {
                obj.HasChildPos = true;
                // The position is stored with its own integer type byte, so it can be one to eight
                // bytes wide.
                obj.ChildPos = IntegerOfType(Byte("child position"), "child position");
            }
        }
        const std::size_t classAt = Pos();
        obj.ClassName = ShortString("class name");
        if (obj.ClassName.empty()) Fail(classAt, "object without a class name");
        obj.Name = ShortString("object name");
    }

    TFormProperty Property(int depth) {
        TFormProperty p;
        p.Position = {EFormFileError::wOffset, Pos()};
        p.Name = ShortString("property name");
        p.Value = Value(depth, p.Name);
        return p;
    }

    // Reads a type byte and what follows it. The property name serves the error message only, and
    // depth counts the objects and values around this one.
    TFormValue Value(int depth, const std::string& property) {
        const std::size_t at = Pos();
        const std::uint8_t type = Byte("value type");
        TFormValue v;
        switch (type) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            v.Kind = TFormValueKind::Integer;
            v.Integer = IntegerOfType(type, "integer");
            break;
        case vaExtended: {
            v.Kind = TFormValueKind::Extended;
            const std::string raw = Bytes(10, "extended value");
            // The ten bytes are kept raw, so no conversion to a native floating type can change
            // them.
            std::memcpy(v.Extended.Bytes.data(), raw.data(), 10);
            break;
        }
        case vaSingle: {
            v.Kind = TFormValueKind::Single;
            const auto bits = static_cast<std::uint32_t>(Unsigned(4, "single value"));
            // Copies the bit pattern instead of converting the number, so the value can be written
            // back bit for bit.
            std::memcpy(&v.Single, &bits, 4);
            break;
        }
        case vaCurrency:
            v.Kind = TFormValueKind::Currency;
            // Holds the stored 64-bit integer unscaled, in the same field as plain integers; Kind
            // tells the two apart.
            v.Integer = static_cast<std::int64_t>(Unsigned(8, "currency value"));
            break;
        case vaDate: {
            v.Kind = TFormValueKind::Date;
            const std::uint64_t bits = Unsigned(8, "date value");
            std::memcpy(&v.Date, &bits, 8);
            break;
        }
        case vaString:
            v.Kind = TFormValueKind::String;
            v.StringKind = TFormStringKind::Short;
            v.Text = ShortString("string");
            break;
        case vaLString:
            v.Kind = TFormValueKind::String;
            v.StringKind = TFormStringKind::Long;
            v.Text = Bytes(Length(1, "long string"), "long string");
            break;
        case vaUTF8String:
            v.Kind = TFormValueKind::String;
            v.StringKind = TFormStringKind::Utf8;
            v.Text = Bytes(Length(1, "UTF-8 string"), "UTF-8 string");
            break;
        case vaWString: {
            v.Kind = TFormValueKind::String;
            v.StringKind = TFormStringKind::Wide;
            // Counts 16-bit units, not bytes, which is why the length is checked with a unit size
            // of 2.
            const std::size_t count = Length(2, "wide string");
            v.Wide.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                v.Wide[i] = static_cast<char16_t>(Unsigned(2, "wide string"));
            break;
        }
        case vaIdent:
            v.Kind = TFormValueKind::Ident;
            v.Text = ShortString("identifier");
            break;
        case vaFalse:
        case vaTrue:
            v.Kind = TFormValueKind::Boolean;
            v.Boolean = type == vaTrue;
            break;
        case vaNil:
            v.Kind = TFormValueKind::Nil;
            break;
        case vaBinary: {
            v.Kind = TFormValueKind::Binary;
            const auto bytes = FIn.Bytes(Length(1, "binary data"), "binary data");
            v.Bytes.assign(bytes.begin(), bytes.end());
            break;
        }
        case vaSet:
            v.Kind = TFormValueKind::Set;
            // An empty name ends the set, so an element can never be empty.
            for (;;) {
                std::string name = ShortString("set");
                if (name.empty()) break;
                v.Names.push_back(std::move(name));
            }
            break;
        case vaList:
            // Checked before descending, so a list standing at the limit is refused even when it
            // is empty. The error points at its type byte.
            if (depth >= MaxFormNesting) Fail(at, "values nested too deeply");
            v.Kind = TFormValueKind::List;
            while (Peek("list") != vaNull)
                v.Items.push_back(Value(depth + 1, property));
            Byte("list");
            break;
        case vaCollection:
            if (depth >= MaxFormNesting) Fail(at, "values nested too deeply");
            v.Kind = TFormValueKind::Collection;
            while (Peek("collection") != vaNull)
                v.CollectionItems.push_back(CollectionItem(depth + 1));
            Byte("collection");
            break;
        default:
            Fail(at, "unknown value type " + std::to_string(type) + " for property " + property);
        }
        return v;
    }

    // An item is an optional order number, a list mark, then properties up to a null byte. The
    // order is recognised by its integer type byte: vaInt8, 3, vaList gives Order 3, while a bare
    // vaList leaves HasOrder unset.
    TFormCollectionItem CollectionItem(int depth) {
        TFormCollectionItem item;
        const std::uint8_t first = Peek("collection item");
        if (first == vaInt8 || first == vaInt16 || first == vaInt32 || first == vaInt64) {
            Byte("collection item");
            item.HasOrder = true;
            item.Order = IntegerOfType(first, "collection item order");
        }
        // Taken after the optional order, so the error points at the byte that should have been
        // the list mark.
        const std::size_t at = Pos();
        if (Byte("collection item") != vaList) Fail(at, "collection item does not start a list");
        while (Peek("collection item") != vaNull)
            item.Properties.push_back(Property(depth));
        Byte("collection item");
        return item;
    }

private:
    // The bytes from start to here.
    TFormSpelling Spelling(std::size_t start) const {
        // Without a source the spelling stays empty, which makes the root adjustments in Object do
        // nothing.
        if (!FSource) return {};
        // The paired offsets leave no lead and no trail around the item; Object widens them for
        // the root alone.
        return {FSource, start, start, Pos(), Pos()};
    }

    std::shared_ptr<const TFormSource> FSource;
    TLittleEndianReader FIn;
};

// Needs at to be no greater than size, since the unsigned subtraction would wrap round otherwise.
bool HasSignature(const std::uint8_t* data, std::size_t size, std::size_t at) {
    return size - at >= 4 && std::memcmp(data + at, "TPF0", 4) == 0;
}

// Appends to Out and tracks nesting in FOpen. Begin and End must pair up, and an object's
// properties must come before its first child, because that child closes the list.
class TBinaryWriter {
public:
    explicit TBinaryWriter(bool keep) : FKeep(keep) {}

    std::vector<std::uint8_t> Out;

    // A piece of a binary file, to give back as it was.
    bool Kept(const TFormSpelling& spelling) const {
        // The source must itself be binary: an item read from a text form has a spelling too, but
        // its bytes mean nothing here.
        return FKeep && spelling && spelling.Source->Binary;
    }
    // GCC 12 at -O3 reports a write past the vector's freshly grown storage: a known false
    // positive of its bounds check on the standard library's inlined copies.
    void Raw(std::string_view s) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        Out.insert(Out.end(), s.begin(), s.end());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

    void Byte(std::uint8_t b) {
        Out.push_back(b);
    }
    // Lowest byte first: 0x0102 in two bytes goes out as 02 01.
    void Unsigned(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            Out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void ShortString(const std::string& s, const char* what) {
        if (s.size() > 255)
            RefuseFormItem(std::string(what) + " longer than 255 bytes: " + s.substr(0, 64));
        Byte(static_cast<std::uint8_t>(s.size()));
        Raw(s);
    }

    // n is the number the field stores: bytes for text and binary data, 16-bit units for wide
    // strings.
    void Length(std::size_t n, const char* what) {
        if (n > std::numeric_limits<std::uint32_t>::max())
            RefuseFormItem(std::string(what) + " longer than 4 GiB");
        Unsigned(n, 4);
    }

    // Picks the narrowest type by signed range: 127 takes vaInt8, while 200 needs vaInt16 and goes
    // out as C8 00. The casts keep the two's complement bits, so -1 becomes FF.
    void Integer(std::int64_t v) {
        if (v >= INT8_MIN && v <= INT8_MAX) {
            Byte(vaInt8);
            Unsigned(static_cast<std::uint64_t>(v), 1);
        } else if (v >= INT16_MIN && v <= INT16_MAX) {
            Byte(vaInt16);
            Unsigned(static_cast<std::uint64_t>(v), 2);
        } else if (v >= INT32_MIN && v <= INT32_MAX) {
            Byte(vaInt32);
            Unsigned(static_cast<std::uint64_t>(v), 4);
        } else {
            Byte(vaInt64);
            Unsigned(static_cast<std::uint64_t>(v), 8);
        }
    }

    // Uses the same Begin, Property and End calls as the item-by-item writer, so a tree and a
    // stream of its items take one path.
    void Object(const TFormObject& obj) {
        Begin(obj);
        for (const TFormProperty& p : obj.Properties)
            Property(p);
        for (const TFormObject& child : obj.Children)
            Object(child);
        End(obj.Footer);
    }

    // An empty stack means this is the root, whose header decides for the whole output whether a
    // file's container is kept. A nested object first ends its parent's property list.
    void Begin(const TFormObject& header) {
        if (FOpen.empty()) {
            // A file's container comes back with it.
            FPrefixKept = Kept(header.Header);
            // A borrowed pointer: the source has to stay alive until the root's End, which reads
            // the size field's place through it.
            if (FPrefixKept) FSource = header.Header.Source.get();
            // The lead runs from the start of the file up to the root's header, so it already
            // includes the signature.
            Raw(FPrefixKept ? header.Header.Lead() : "TPF0");
        } else {
            CloseProperties();
        }
        // The old bytes are used only if they still give every header field. A renamed component
        // therefore gets a new header, while its unchanged properties can still be kept.
        if (Kept(header.Header) && SameHeader(ReadBinaryFormHeader(header.Header.Body()), header))
            Raw(header.Header.Body());
        else
            Header(header);
        FOpen.push_back(true);
    }

    // Written anew; where that gives a kept piece's own bytes, the piece is given back without
    // reading it again.
    void Property(const TFormProperty& p) {
        if (!Kept(p.Spelling)) {
            OneProperty(p);
            return;
        }
        const std::string_view piece = p.Spelling.Body();
        // Marks where this property begins, so that the new bytes can be compared with the old
        // ones or dropped in their favour.
        const std::size_t start = Out.size();
        bool readsAs = false;
        try {
            OneProperty(p);
        } catch (const EFormFileError&) {
            // A refusal stands only if the old bytes no longer say what the property says;
            // otherwise they can be given back as they are.
            if (!PieceReadsAs(p)) throw;
            readsAs = true;
        }
        const std::size_t size = Out.size() - start;
        if (size == piece.size() && std::memcmp(Out.data() + start, piece.data(), size) == 0)
            return;
        // Same meaning, other bytes: a 5 stored as vaInt16 comes out anew as vaInt8, one byte
        // shorter, so the output is cut back to start and the file's piece goes in. A changed
        // value keeps the new bytes.
        if (readsAs || PieceReadsAs(p)) {
            Out.resize(start);
            Raw(piece);
        }
    }
    // Compares name and value only, with the name's case counting; position and spelling play no
    // part.
    static bool PieceReadsAs(const TFormProperty& p) {
        const std::optional<TFormProperty> read = ReadBinaryFormProperty(p.Spelling.Body());
        return read && read->Name == p.Name && read->Value == p.Value;
    }

    void End(const TFormSpelling& footer) {
        // An object without children still has its property list open here, so it ends with two
        // null bytes, one for each list.
        CloseProperties();
        FOpen.pop_back();
        Byte(vaNull);
        if (!FOpen.empty() || !FPrefixKept) return;
        if (const std::optional<std::size_t> sizeAt = FSource->ResourceSizeAt) {
            // The kept lead starts at offset 0 of Out, so the file's offset of the size field
            // holds here too. With the field at 10 the form starts at 14, and 114 bytes of output
            // give a length of 100. This has to come before the trail is added, which the size
            // does not count.
            const std::size_t length = Out.size() - (*sizeAt + 4);
            if (length > std::numeric_limits<std::uint32_t>::max())
                RefuseFormItem("form longer than 4 GiB");
            for (int i = 0; i < 4; ++i)
                Out[*sizeAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
        }
        // What followed the form in the file follows it still.
        if (Kept(footer) && footer.Source.get() == FSource) Raw(footer.Trail());
    }

    // The order must match the reader's: flags, child position, class name, object name.
    void Header(const TFormObject& obj) {
        std::uint8_t flags = 0;
        if (obj.Inherited) flags |= kFlagInherited;
        if (obj.HasChildPos) flags |= kFlagChildPos;
        if (obj.Inline) flags |= kFlagInline;
        // A class name of 240 bytes or more would read as a flags byte without one in front.
        if (flags || obj.ClassName.size() >= 0xF0) Byte(kFlagsMark | flags);
        if (obj.HasChildPos) Integer(obj.ChildPos);
        if (obj.ClassName.empty()) RefuseFormItem("object without a class name");
        ShortString(obj.ClassName, "class name");
        ShortString(obj.Name, "object name");
    }

    // Items of a collection have no spellings of their own, so their properties are written anew;
    // the property that holds the collection is what gets kept or not.
    void Properties(const std::vector<TFormProperty>& properties) {
        for (const TFormProperty& p : properties)
            OneProperty(p);
        Byte(vaNull);
    }

    void OneProperty(const TFormProperty& p) {
        // An empty name would read as the end of the list.
        if (p.Name.empty()) RefuseFormItem("property without a name");
        ShortString(p.Name, "property name");
        Value(p.Value);
    }

    // Mirrors the reader's Value: each kind writes its type byte, then the same layout that is
    // read there.
    void Value(const TFormValue& v) {
        switch (v.Kind) {
        case TFormValueKind::Integer:
            Integer(v.Integer);
            break;
        case TFormValueKind::Extended:
            Byte(vaExtended);
            Out.insert(Out.end(), v.Extended.Bytes.begin(), v.Extended.Bytes.end());
            break;
        case TFormValueKind::Single: {
            std::uint32_t bits;
            std::memcpy(&bits, &v.Single, 4);
            Byte(vaSingle);
            Unsigned(bits, 4);
            break;
        }
        case TFormValueKind::Currency:
            Byte(vaCurrency);
            Unsigned(static_cast<std::uint64_t>(v.Integer), 8);
            break;
        case TFormValueKind::Date: {
            std::uint64_t bits;
            std::memcpy(&bits, &v.Date, 8);
            Byte(vaDate);
            Unsigned(bits, 8);
            break;
        }
        case TFormValueKind::String:
            String(v);
            break;
        case TFormValueKind::Ident:
            Byte(vaIdent);
            ShortString(v.Text, "identifier");
            break;
        case TFormValueKind::Boolean:
            Byte(v.Boolean ? vaTrue : vaFalse);
            break;
        case TFormValueKind::Nil:
            Byte(vaNil);
            break;
        case TFormValueKind::Binary:
            Byte(vaBinary);
            Length(v.Bytes.size(), "binary data");
            Out.insert(Out.end(), v.Bytes.begin(), v.Bytes.end());
            break;
        case TFormValueKind::Set:
            Byte(vaSet);
            for (const std::string& name : v.Names) {
                // An empty name would be read as the end of the set and cut off the elements after
                // it.
                if (name.empty()) RefuseFormItem("empty name in a set");
                ShortString(name, "set element");
            }
            Byte(0);
            break;
        case TFormValueKind::List:
            Byte(vaList);
            for (const TFormValue& item : v.Items)
                Value(item);
            Byte(vaNull);
            break;
        case TFormValueKind::Collection:
            Byte(vaCollection);
            for (const TFormCollectionItem& item : v.CollectionItems) {
                // The order goes in front of the list mark, where the reader looks for it.
                // Properties then writes the null byte that ends the item, and the one after the
                // loop ends the collection.
                if (item.HasOrder) Integer(item.Order);
                Byte(vaList);
                Properties(item.Properties);
            }
            Byte(vaNull);
            break;
        }
    }

    void String(const TFormValue& v) {
        switch (v.StringKind) {
        case TFormStringKind::Short:
            // A short string has one length byte. A text of 300 bytes falls through to the long
            // form, with the length 2C 01 00 00.
            if (v.Text.size() <= 255) {
                Byte(vaString);
                ShortString(v.Text, "string");
                return;
            }
            [[fallthrough]];
        case TFormStringKind::Long:
            Byte(vaLString);
            Length(v.Text.size(), "string");
            Raw(v.Text);
            return;
        case TFormStringKind::Utf8:
            Byte(vaUTF8String);
            Length(v.Text.size(), "string");
            Raw(v.Text);
            return;
        case TFormStringKind::Wide:
            Byte(vaWString);
            Length(v.Wide.size(), "string");
            for (char16_t u : v.Wide)
                Unsigned(u, 2);
            return;
        }
    }

private:
    // A piece that could not be read matches nothing, so the header is then written anew.
    static bool SameHeader(const std::optional<TFormObject>& read, const TFormObject& obj) {
        return read && read->Inherited == obj.Inherited && read->Inline == obj.Inline &&
               read->HasChildPos == obj.HasChildPos && read->ChildPos == obj.ChildPos &&
               read->ClassName == obj.ClassName && read->Name == obj.Name;
    }

    // The innermost open object's property list is ended before its first child.
    void CloseProperties() {
        // Needs an open object. The flag makes the closing byte go out once: a second child, or
        // the End after children, finds the list already closed.
        if (!FOpen.back()) return;
        FOpen.back() = false;
        Byte(vaNull);
    }

    bool FKeep;
    bool FPrefixKept = false;
    const TFormSource* FSource = nullptr; // the file whose container was kept
    std::vector<bool> FOpen;              // per open object: its property list is open
};

// A binary writer fed one item at a time.
class TBinaryFormWriter : public TFormWriter {
public:
    explicit TBinaryFormWriter(TFormLayout layout) : FWriter(layout == TFormLayout::Kept) {}

    void BeginObject(TFormObject&& header) override { FWriter.Begin(header); }
    void Property(TFormProperty&& property) override { FWriter.Property(property); }
    void EndObject(TFormSpelling&& footer) override { FWriter.End(footer); }
    // Moves the buffer out, so it is to be called once, after the root's EndObject has put the
    // size and trail in place.
    std::vector<std::uint8_t> TakeBytes() override { return std::move(FWriter.Out); }

private:
    TBinaryWriter FWriter;
};

// What the bytes of one item say; nothing when they are not exactly one.
template <typename T, typename TRead>
std::optional<T> ReadPiece(std::string_view bytes, TRead read) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Static because the reader's error callback refers to it; the name is never seen, as the
    // error is swallowed below.
    static const std::string kNoName;
    try {
        TBinaryReader reader(data, 0, bytes.size(), kNoName);
        T item = read(reader);
        // Bytes left over mean the piece is more than one item, and taking it would lose the rest.
        if (!reader.AtEnd()) return std::nullopt;
        return item;
    } catch (const EFormFileError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<TFormProperty> ReadBinaryFormProperty(std::string_view bytes) {
    // Depth 0 allows at least the nesting that was allowed when the property was read inside its
    // object, so a piece accepted then is not refused here for its depth.
    return ReadPiece<TFormProperty>(bytes, [](TBinaryReader& r) { return r.Property(0); });
}

std::optional<TFormObject> ReadBinaryFormHeader(std::string_view bytes) {
    return ReadPiece<TFormObject>(bytes, [](TBinaryReader& r) {
        TFormObject header;
        r.Header(header);
        return header;
    });
}

void ReadBinaryForm(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                    TFormSink& sink) {
    // Copies the whole input, container and trailing bytes included, so that spellings stay valid
    // after the caller's buffer is gone. They share ownership of this copy.
    auto source = std::make_shared<TFormSource>();
    source->Text.assign(reinterpret_cast<const char*>(data), size);
    source->Binary = true;
    std::size_t begin = 0;
    std::size_t end = size;
    // A plain form starts with the T of its signature, so FF is enough to tell the container
    // apart.
    if (size >= 1 && data[0] == 0xFF) {
        // Resource-wrapped: type, name, memory flags and size in front of the stream.
        TBinaryReader header(data, 0, size, fileName);
        header.Byte("resource header");
        if (header.Unsigned(2, "resource header") != kResourceTypeRcData)
            header.Fail(1, "not a form file");
        // The name is either FF and a two-byte number, or characters up to a zero byte. A name
        // without that zero runs into the end of the data and raises there.
        if (header.Peek("resource name") == 0xFF) {
            header.Byte("resource name");
            header.Unsigned(2, "resource name");
        } else {
            while (header.Byte("resource name") != 0) {
            }
        }
        header.Unsigned(2, "resource header");
        const std::size_t at = header.Pos();
        // Remembered so that the writer can put in the new size when it gives this container back.
        source->ResourceSizeAt = at;
        const std::uint64_t length = header.Unsigned(4, "resource header");
        begin = header.Pos();
        if (length > size - begin)
            header.Fail(at, "resource size " + std::to_string(length) + " exceeds the " +
                                std::to_string(size - begin) + " bytes left");
        // Reading stops at the end of the resource. Bytes after it raise no error and become the
        // root's trail.
        end = begin + static_cast<std::size_t>(length);
    }
    // Looks no further than the resource's end, so a resource shorter than four bytes is refused
    // even if more data follows it.
    if (!HasSignature(data, end, begin))
        throw EFormFileError::AtOffset(fileName, begin, "not a form file");
    TBinaryReader reader(data, begin + 4, end, fileName, source);
    reader.Object(0, sink);
    // By now the sink has had the complete root, EndObject included, so a sink must not take that
    // call as proof that the file was accepted.
    if (!reader.AtEnd()) reader.Fail(reader.Pos(), "data after the end of the root object");
}

TFormObject ReadBinaryForm(const std::uint8_t* data, std::size_t size,
                           const std::string& fileName) {
    // Collects the same events into a tree, so both ways of reading accept and refuse the same
    // files.
    TFormTreeBuilder builder;
    ReadBinaryForm(data, size, fileName, builder);
    return builder.TakeRoot();
}

TFormObject ReadBinaryForm(const std::vector<std::uint8_t>& data, const std::string& fileName) {
    return ReadBinaryForm(data.data(), data.size(), fileName);
}

std::vector<std::uint8_t> WriteBinaryForm(const TFormObject& root, TFormLayout layout) {
    TBinaryWriter writer(layout == TFormLayout::Kept);
    writer.Object(root);
    return std::move(writer.Out);
}

std::unique_ptr<TFormWriter> NewBinaryFormWriter(TFormLayout layout) {
    return std::make_unique<TBinaryFormWriter>(layout);
}
