// SPDX-License-Identifier: MIT
#pragma once
// A form file as plain data, independent of its container: objects with their class, name and
// flags, properties in file order with their values, and child objects. The binary and text
// readers build it, the writers consume it, and the component layer binds it to live objects.
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/RareContainer.h"
#include "platform/text/Utf8.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Type bytes of the binary format.
enum TValueType : std::uint8_t {
    vaNull = 0, // end of a list
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

// A 10-byte x87 extended float, little endian, kept as its bytes so a binary file is written
// back exactly as it was read.
struct TExtended {
    std::array<std::uint8_t, 10> Bytes{};

    // Exact for every finite value (long double is the x87 type here); a non-canonical encoding
    // reads as the value it stands for.
    long double ToLongDouble() const;
    static TExtended FromLongDouble(long double value);
    bool IsFinite() const;

    friend bool operator==(const TExtended&, const TExtended&) = default;
};

enum class TFormValueKind : std::uint8_t {
    Integer,
    Extended,
    Single,
    Currency,
    Date,
    String,
    Ident,
    Boolean,
    Binary,
    Set,
    Nil,
    List,
    Collection,
};

// Which binary string type a string came as. Short and long strings hold one byte per character
// (the Windows ANSI code page), UTF-8 strings hold UTF-8, wide strings hold UTF-16.
enum class TFormStringKind : std::uint8_t { Short, Long, Wide, Utf8 };

struct TFormProperty;
struct TFormCollectionItem;

// A loaded form keeps every value it read, so a value is small: the number of its kind shares
// one place with the others', and the parts few values have take a pointer until they are used.
struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Nil;
    TFormStringKind StringKind = TFormStringKind::Short;
    // Only the member of the value's kind is meaningful (Integer for both kinds that use it).
    // Every member lies within Extended's bytes, so a new value reads 0 in any of them.
    union {
        std::int64_t Integer; // Integer; Currency in units of 1/10000
        bool Boolean;         // Boolean
        TExtended Extended{}; // Extended
        float Single;         // Single
        double Date;          // Date: days since 1899-12-30
    };
    std::string Text;                                // String (Short, Long, Utf8), Ident
    TRareContainer<std::u16string> Wide;             // String (Wide)
    TRareContainer<std::vector<std::uint8_t>> Bytes; // Binary
    TRareContainer<std::vector<std::string>> Names;  // Set
    TRareContainer<std::vector<TFormValue>> Items;   // List
    TRareContainer<std::vector<TFormCollectionItem>> CollectionItems; // Collection

    static TFormValue OfInteger(std::int64_t value);
    static TFormValue OfBoolean(bool value);
    static TFormValue OfIdent(const std::string& name);
    static TFormValue OfSet(const std::vector<std::string>& names);
    static TFormValue OfBinary(const std::vector<std::uint8_t>& bytes);
    static TFormValue OfExtended(long double value);
    static TFormValue OfNil();
    // One byte per character: short up to 255 bytes, long above.
    static TFormValue OfAnsi(const std::string& bytes);
    static TFormValue OfWide(const std::u16string& units);
    // What a designer writes for this text: an ANSI string when every character has a byte in
    // the ANSI code page, a wide string otherwise.
    static TFormValue OfUtf8Text(const std::string& utf8);

    bool IsString() const { return Kind == TFormValueKind::String; }
    // A string of any kind as UTF-8; ANSI bytes are read in the Windows Western code page. A
    // lone surrogate of a wide string is kept as the three bytes UTF-8 gives its number, which
    // OfUtf8Text takes back as that unit.
    std::string StringAsUtf8() const;
    // The characters of a string as code points: ANSI bytes as themselves (0..255), wide strings
    // with surrogate pairs joined, UTF-8 decoded (a byte that is not UTF-8 stands for itself).
    std::u32string StringCodePoints() const;

    friend bool operator==(const TFormValue& a, const TFormValue& b);
};

// Where a reader found an object or a property: a line of a text form, a byte offset of a
// binary one. Equality of the tree ignores it.
struct TFormPosition {
    EFormFileError::TWhere Where = EFormFileError::wNone;
    std::size_t Value = 0;
};

// The file a form was read from, shared by the spellings of its items.
struct TFormSource {
    std::string Text;    // its bytes
    bool Binary = false; // its pieces are bytes of a binary form, for binary writers only
    // A text form's strings are UTF-8 (it starts with a byte-order mark, or it is a Lazarus
    // form), not one byte a character.
    bool Utf8 = false;
    // A binary form in a resource: where its 32-bit size stands, which a writer sets anew.
    std::optional<std::size_t> ResourceSizeAt;
};

// Where one item (a property, an object's header or its "end") stands in its source. In text its
// piece runs from the end of the item before it (blank lines and indent included) over the
// item's tokens to the end of its last line, so that the pieces of a form, one after another,
// are its text. A text writer gives back the piece of an item that still reads as the piece
// does, and writes a changed one anew between the piece's leading blanks and its line end. In a
// binary form a piece is the item's bytes; the root's header leads with what comes before the
// stream's first object, its end runs to the end of the file.
struct TFormSpelling {
    std::shared_ptr<const TFormSource> Source; // null: the item was not read
    std::size_t Begin = 0;                     // where the piece starts
    std::size_t Start = 0;                     // the item's first token
    std::size_t Stop = 0;                      // just past its last token
    std::size_t End = 0;                       // just past the piece

    // Whether the item was read, and so has a piece to give back.
    explicit operator bool() const { return Source != nullptr; }
    // The whole piece: lead, body and trail.
    std::string_view Piece() const { return Part(Begin, End); }
    // Before the first token: in text, blank lines and the indent.
    std::string_view Lead() const { return Part(Begin, Start); }
    // The item's tokens.
    std::string_view Body() const { return Part(Start, Stop); }
    // After the last token: in text, the blanks and the line end that close its line.
    std::string_view Trail() const { return Part(Stop, End); }

private:
    std::string_view Part(std::size_t from, std::size_t to) const {
        return std::string_view(Source->Text).substr(from, to - from);
    }
};

// How a writer treats the spellings of a tree.
enum class TFormLayout {
    Kept,      // an item that still reads as its spelling in the format written is given back so
    Canonical, // as designers write, whatever the spellings
};

struct TFormProperty {
    TFormProperty() = default;
    // Defined after TFormCollectionItem: moving a value needs that type complete.
    TFormProperty(std::string name, TFormValue value);

    std::string Name; // dotted for a sub-object's property: "Font.Name"
    TFormValue Value;
    TFormPosition Position;
    TFormSpelling Spelling; // equality of the tree ignores it

    friend bool operator==(const TFormProperty& a, const TFormProperty& b);
};

struct TFormCollectionItem {
    bool HasOrder = false;
    std::int64_t Order = 0;
    std::vector<TFormProperty> Properties;

    friend bool operator==(const TFormCollectionItem& a, const TFormCollectionItem& b);
};

inline TFormProperty::TFormProperty(std::string name, TFormValue value)
    : Name(std::move(name)), Value(std::move(value)) {}

struct TFormObject {
    bool Inherited = false;
    bool Inline = false;
    bool HasChildPos = false;
    std::int64_t ChildPos = 0;
    std::string ClassName;
    std::string Name;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    TFormPosition Position;
    // How a text file spelled the header line and the "end"; a root's end runs to the end of
    // the file. Equality of the tree ignores them.
    TFormSpelling Header;
    TFormSpelling Footer; // how the file spelled the "end"

    // The first property of that name (ASCII case-insensitive), or null.
    const TFormProperty* FindProperty(const std::string& name) const;

    friend bool operator==(const TFormObject& a, const TFormObject& b);
};

// Drops every spelling of the object and those inside it: they are written as writers write.
void ForgetSpelling(TFormObject& object);

// Readers refuse objects, lists and collections nested deeper than this.
constexpr int MaxFormNesting = 100;

// Conversions between the Windows Western code page (1252) and UTF-8. Bytes without a character
// there stand for the code point of the same number, as Windows maps them.
std::string AnsiToUtf8(const std::string& ansi);
// False when a character has no byte in the code page.
bool Utf8ToAnsi(const std::string& utf8, std::string& ansi);
std::u32string Utf8ToCodePoints(const std::string& utf8);
std::string CodePointsToUtf8(const std::u32string& codePoints);
// Code points beyond 16 bits become surrogate pairs; the rest are one unit each.
std::u16string CodePointsToUtf16(const std::u32string& codePoints);
