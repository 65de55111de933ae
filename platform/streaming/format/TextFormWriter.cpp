// SPDX-License-Identifier: MIT
// The text form's writer.
#include "platform/streaming/format/TextForm.h"
#include "platform/streaming/format/TextSyntax.h"
#include "platform/text/Identifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace {

using namespace text_syntax;

// Counted in entries of the character array, not in bytes of output. It is both the longest piece
// of a string and the limit past which a string is broken up: 64 characters stay in one literal,
// 65 make two.
constexpr std::size_t kStringPiece = 64;
constexpr std::size_t kHexBytesPerLine = 32;
constexpr std::string_view kNewLine = "\r\n";

// The characters of a string as the text form holds them: the bytes of an ANSI string, the
// UTF-16 units of any other, since readers take each #n as one 16-bit character.
std::u32string UnitChars(const TFormValue& v) {
    std::u16string units;
    switch (v.StringKind) {
    case TFormStringKind::Short:
    case TFormStringKind::Long:
        return v.StringCodePoints();
    case TFormStringKind::Wide:
        units = v.Wide;
        break;
    case TFormStringKind::Utf8:
        units = CodePointsToUtf16(v.StringCodePoints());
        break;
    }
    // Each 16-bit unit becomes an entry of its own, so U+1F600 is held as 0xD83D and 0xDE00 and
    // Quoted writes it as #55357#56832.
    return std::u32string(units.begin(), units.end());
}

// Builds the text form in Out, front to back. FOpen is the stack of objects begun and not yet
// ended: Begin pushes, End pops, and Property needs an object to be open. Value does not use the
// stack and can be called alone. An item with a kept spelling is given back from its source where
// it still matches; other items are written anew, at an indentation learned from kept neighbours.
class TTextWriter {
public:
    // Kept: gives back what a text file spelled, and writes new text as that file does.
    explicit TTextWriter(TFormLayout layout) : FKeep(layout == TFormLayout::Kept) {}

    // Also read by the writer itself: NewLine and LineStart look at its end to choose line breaks,
    // so it must stay whole until the last item is written.
    std::string Out;

    void Object(const TFormObject& obj) {
        // With the whole tree at hand, the indentation can be looked up ahead, so that a new
        // property standing before the first kept one lines up with it.
        Begin(obj, MemberIndent(obj));
        for (const TFormProperty& p : obj.Properties)
            Property(p);
        for (const TFormObject& child : obj.Children)
            Object(child);
        End(obj.Footer);
    }

    // inner: where the object's members stand, when it is known before they come.
    void Begin(const TFormObject& header, const std::optional<std::string>& inner) {
        if (FOpen.empty()) {
            // The root's header alone decides the encoding for the whole output. Without a kept
            // one FUtf8 stays false, and characters beyond ASCII in strings are written as #n.
            if (Kept(header.Header)) FUtf8 = header.Header.Source->Utf8;
        } else {
            // Must run before the indentation is worked out below: this header may be the first
            // member that shows where the enclosing object's members stand.
            Member(header.Header);
        }
        const std::string own =
            LineIndent(header.Header).value_or(FOpen.empty() ? "" : InnerIndent());
        Header(header, own);
        // Pushed only after the header is written, because InnerIndent above has to see the parent
        // at the top of the stack.
        FOpen.push_back({own, std::nullopt});
        if (inner) SetInner(*inner);
    }

    void Property(const TFormProperty& p) {
        // Comes first, since it may set the inner indentation that the next line reads.
        Member(p.Spelling);
        Property(p, InnerIndent());
    }

    void End(const TFormSpelling& footer) {
        // "end" lines up with the object's header, so the indentation is taken out before its
        // entry is popped. An object must be open here.
        const std::string own = std::move(FOpen.back().Own);
        FOpen.pop_back();
        if (Kept(footer)) {
            Out += footer.Piece();
            return;
        }
        LineStart(own);
        Out += "end";
        Out += NewLine();
    }

    // indent is that of the line the value's owner stands on; lines inside the value go one or
    // more units deeper. property serves only to name the culprit in error messages.
    void Value(const TFormValue& v, const std::string& indent, const std::string& property) {
        switch (v.Kind) {
        case TFormValueKind::Integer:
            Out += std::to_string(v.Integer);
            return;
        case TFormValueKind::Extended:
            // Refused before Float is reached, which would turn the "inf" or "nan" of to_chars
            // into "inf.0" or "nan.0".
            if (!v.Extended.IsFinite()) NotFinite(property);
            Float(v.Extended.ToLongDouble());
            return;
        case TFormValueKind::Single:
            if (!std::isfinite(v.Single)) NotFinite(property);
            // Passed on as a float, so the shortest digits are those for single precision: 0.1f
            // gives 0.1s, not the longer digits of its double.
            Float(v.Single);
            Out += 's';
            return;
        case TFormValueKind::Date:
            if (!std::isfinite(v.Date)) NotFinite(property);
            Float(v.Date);
            Out += 'd';
            return;
        case TFormValueKind::Currency:
            Currency(v.Integer);
            return;
        case TFormValueKind::String: {
            const std::u32string chars = TextChars(v);
            // PropertyText moves a property's own long string to a new line before it gets here;
            // this branch serves list items and values written alone.
            if (chars.size() > kStringPiece)
                LongString(chars, indent);
            else
                Quoted(chars, 0, chars.size());
            return;
        }
        case TFormValueKind::Ident:
            // IsIdentifier accepts these words, so Name would let them through. The comparison
            // ignores ASCII case, so "TRUE" is refused too.
            if (SameKeyword(v.Text, "true") || SameKeyword(v.Text, "false") ||
                SameKeyword(v.Text, "nil"))
                RefuseFormItem("identifier '" + v.Text + "' of " + property +
                               " reads back as a keyword");
            Name(v.Text, true, "identifier");
            return;
        case TFormValueKind::Boolean:
            Out += v.Boolean ? "True" : "False";
            return;
        case TFormValueKind::Nil:
            Out += "nil";
            return;
        case TFormValueKind::Set:
            Out += '[';
            for (std::size_t i = 0; i < v.Names.size(); ++i) {
                if (i) Out += ", ";
                Name(v.Names[i], false, "set element");
            }
            Out += ']';
            return;
        case TFormValueKind::Binary:
            Binary(v.Bytes, indent);
            return;
        case TFormValueKind::List:
            Out += '(';
            // Each item gets its own line, one unit deeper, and the bracket closes on the last
            // item's line. With indent and unit of two blanks, items stand at four and those of a
            // nested list at six. An empty list is "()".
            for (const TFormValue& item : v.Items) {
                Out += NewLine();
                Out += indent + FUnit;
                Value(item, indent + FUnit, property);
            }
            Out += ')';
            return;
        case TFormValueKind::Collection:
            Out += '<';
            for (const TFormCollectionItem& item : v.CollectionItems) {
                Out += NewLine();
                Out += indent + FUnit;
                Out += "item";
                if (item.HasOrder) Out += " [" + std::to_string(item.Order) + "]";
                Out += NewLine();
                for (const TFormProperty& p : item.Properties) {
                    Out += indent + FUnit + FUnit;
                    // PropertyText does not look at the property's spelling, so properties of
                    // collection items are written anew even in the Kept layout. It adds no line
                    // break after the value; the loop does.
                    PropertyText(p, indent + FUnit + FUnit);
                    Out += NewLine();
                }
                Out += indent + FUnit;
                Out += "end";
            }
            Out += '>';
            return;
        }
    }

private:
    // A piece of a text file, to give back as it was.
    bool Kept(const TFormSpelling& spelling) const {
        return FKeep && spelling && !spelling.Source->Binary;
    }

    // The blanks that start the item's line, when its piece starts a line.
    std::optional<std::string> LineIndent(const TFormSpelling& spelling) const {
        if (!Kept(spelling)) return std::nullopt;
        const std::string_view lead = spelling.Lead();
        const std::size_t lineStart = lead.find_last_of("\r\n");
        // A lead without a line break is indentation only at the very start of the file, at offset
        // 0 or just past a byte-order mark, at 3. Elsewhere the item follows something on the same
        // line.
        const bool startsFile = spelling.Begin == 0 || spelling.Begin == BomSize(spelling);
        if (lineStart == std::string_view::npos && !startsFile) return std::nullopt;
        const std::string_view indent =
            lineStart == std::string_view::npos ? lead : lead.substr(lineStart + 1);
        // Anything but blanks, tabs or the mark's bytes before the item means that the text in
        // front of it is no indentation to copy.
        if (indent.find_first_not_of(" \t\xEF\xBB\xBF") != std::string_view::npos)
            return std::nullopt;
        // The mark is cut off so that it is not repeated on every line that takes over this
        // indentation.
        if (indent.starts_with("\xEF\xBB\xBF")) return std::string(indent.substr(3));
        return std::string(indent);
    }
    static std::size_t BomSize(const TFormSpelling& spelling) {
        return spelling.Source->Text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    }

    struct TOpenObject {
        std::string Own;
        std::optional<std::string> Inner; // once a member the file placed has come
    };

    // A member of the innermost open object that starts a line: where its members stand, and
    // for the root's first, the file's unit of indent.
    void Member(const TFormSpelling& spelling) {
        // The first member with a known place wins; later ones indented otherwise do not shift new
        // lines.
        if (FOpen.back().Inner) return;
        if (const std::optional<std::string> indent = LineIndent(spelling)) SetInner(*indent);
    }
    void SetInner(const std::string& indent) {
        TOpenObject& open = FOpen.back();
        if (open.Inner) return;
        open.Inner = indent;
        // Only the root sets the unit, and only when its members stand deeper than itself: own ""
        // and member "\t" give a tab. Otherwise the unit stays as it was.
        if (FOpen.size() == 1 && indent.size() > open.Own.size() && indent.starts_with(open.Own))
            FUnit = indent.substr(open.Own.size());
    }
    std::string InnerIndent() const {
        const TOpenObject& open = FOpen.back();
        // Until a member has shown its place, one unit deeper than the object itself.
        return open.Inner.value_or(open.Own + FUnit);
    }

    // Where the file puts the object's properties and children.
    std::optional<std::string> MemberIndent(const TFormObject& obj) const {
        if (!FKeep) return std::nullopt;
        for (const TFormProperty& p : obj.Properties)
            if (auto indent = LineIndent(p.Spelling)) return indent;
        for (const TFormObject& child : obj.Children)
            if (auto indent = LineIndent(child.Header)) return indent;
        return std::nullopt;
    }

    // The line end of the text written last, so that a new line matches its neighbours.
    std::string_view NewLine() const {
        if (!FKeep) return kNewLine;
        // The views returned point at literals, not into Out, so they stay valid while they are
        // appended to it.
        const std::size_t at = Out.find_last_of("\r\n");
        if (at == std::string::npos) return kNewLine;
        if (Out[at] == '\n') return at > 0 && Out[at - 1] == '\r' ? "\r\n" : "\n";
        return "\r";
    }

    // A new item starts a line of its own.
    void LineStart(const std::string& indent) {
        // Breaks the line only when the text does not already end in a break, so that no empty
        // line appears after a kept piece.
        if (!Out.empty() && Out.back() != '\n' && Out.back() != '\r') Out += NewLine();
        Out += indent;
    }

    void Header(const TFormObject& obj, const std::string& indent) {
        if (Kept(obj.Header)) {
            // The kept header is parsed again and compared field by field. If one differs, just
            // the body is rewritten, and what surrounds it in the file stays.
            const std::optional<TFormObject> read = ReadTextFormHeader(obj.Header.Body());
            if (read && read->Inherited == obj.Inherited && read->Inline == obj.Inline &&
                read->HasChildPos == obj.HasChildPos && read->ChildPos == obj.ChildPos &&
                read->ClassName == obj.ClassName && read->Name == obj.Name) {
                Out += obj.Header.Piece();
                return;
            }
            Out += obj.Header.Lead();
            HeaderText(obj);
            Out += obj.Header.Trail();
            return;
        }
        LineStart(indent);
        HeaderText(obj);
        Out += NewLine();
    }

    void HeaderText(const TFormObject& obj) {
        // Inline is tested first, so it wins when both flags are set.
        Out += obj.Inline ? "inline " : obj.Inherited ? "inherited " : "object ";
        if (!obj.Name.empty()) {
            Name(obj.Name, false, "object name");
            Out += ": ";
        }
        Name(obj.ClassName, false, "class name");
        if (obj.HasChildPos) Out += " [" + std::to_string(obj.ChildPos) + "]";
    }

    void Name(const std::string& name, bool dotted, const char* what) {
        // Names go out unquoted, so a blank or a bracket in one would change how the line reads.
        // An empty name is refused as well.
        if (!IsIdentifier(name, dotted))
            RefuseFormItem(std::string(what) + " '" + name + "' is not an identifier");
        Out += name;
    }

    void Property(const TFormProperty& p, const std::string& indent) {
        if (Kept(p.Spelling)) {
            // Written anew in the piece's line; where that gives the piece's own text, the
            // piece is given back without reading it again.
            Out += p.Spelling.Lead();
            // Marks where the new body starts, so that it can be compared with the kept one and
            // cut off again.
            const std::size_t body = Out.size();
            try {
                PropertyText(p, LineIndent(p.Spelling).value_or(indent));
            } catch (const EFormFileError&) {
                // A value that cannot be written anew may still stand if the kept piece reads as
                // it. The partial text left in Out is then replaced below.
                if (!PieceReadsAs(p)) throw;
            }
            // The cheap comparison comes first, so the piece is parsed only when the texts differ.
            // If it still means the same, its own spelling is restored; if not, the new text
            // stays.
            if (std::string_view(Out).substr(body) != p.Spelling.Body() && PieceReadsAs(p)) {
                Out.resize(body);
                Out += p.Spelling.Body();
            }
            Out += p.Spelling.Trail();
            return;
        }
        LineStart(indent);
        PropertyText(p, indent);
        Out += NewLine();
    }

    // Whether the property's kept piece reads as the property, in the file written.
    bool PieceReadsAs(const TFormProperty& p) const {
        const std::optional<TFormProperty> read =
            ReadTextFormProperty(p.Spelling.Body(), p.Spelling.Source->Utf8);
        return read && read->Name == p.Name && read->Value == p.Value &&
               p.Spelling.Source->Utf8 == FUtf8;
    }

    void PropertyText(const TFormProperty& p, const std::string& indent) {
        Name(p.Name, true, "property name");
        if (p.Value.IsString() && TextChars(p.Value).size() > kStringPiece) {
            Out += " =";
            Out += NewLine();
            // The string starts on a line of its own, one unit deeper, and its further pieces line
            // up under the first.
            Out += indent + FUnit;
            LongString(TextChars(p.Value), indent + FUnit);
        } else {
            Out += " = ";
            Value(p.Value, indent, p.Name);
        }
    }

    // The characters of a string as this file holds them: code points in a UTF-8 file, else
    // the bytes of an ANSI string and the UTF-16 units of any other, since readers take each
    // #n as one 16-bit character.
    std::u32string TextChars(const TFormValue& v) const {
        return FUtf8 ? v.StringCodePoints() : UnitChars(v);
    }
    bool Printable(char32_t c) const {
        if (c >= 0x20 && c < 0x7F) return true;
        // Surrogates are left out because AppendUtf8 would turn them into U+FFFD; as #n they keep
        // their value. DEL and 0x80 to 0x9F go out as #n too.
        return FUtf8 && c >= 0xA0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    }

    // The pieces of a long string, the first on the current line.
    void LongString(const std::u32string& chars, const std::string& indent) {
        // 150 characters give pieces of 64, 64 and 22, joined by " +" at the line ends.
        for (std::size_t at = 0; at < chars.size(); at += kStringPiece) {
            if (at > 0) {
                Out += " +";
                Out += NewLine();
                Out += indent;
            }
            Quoted(chars, at, std::min(chars.size(), at + kStringPiece));
        }
    }

    void Quoted(const std::u32string& chars, std::size_t from, std::size_t to) {
        // The loop would write nothing for an empty range, and a value must have some text.
        if (from == to) {
            Out += "''";
            return;
        }
        bool open = false;
        for (std::size_t i = from; i < to; ++i) {
            const char32_t c = chars[i];
            const bool printable = Printable(c);
            // A quote is written at each change between printable and not, so a, tab, b becomes
            // 'a'#9'b'. A quote inside the text is doubled: it's becomes 'it''s'.
            if (printable != open) {
                Out += '\'';
                open = printable;
            }
            if (!printable) {
                Out += '#';
                Out += std::to_string(static_cast<std::uint32_t>(c));
            } else if (c == '\'') {
                Out += "''";
            } else {
                AppendUtf8(Out, c);
            }
        }
        if (open) Out += '\'';
    }

    [[noreturn]] static void NotFinite(const std::string& property) {
        RefuseFormItem("value of " + property + " is not a finite number and has no text form");
    }

    // The shortest text that reads back to the same value, with a '.' or an exponent so that it
    // reads as a float.
    template <typename T> void Float(T value) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, ec == std::errc() ? end : buffer);
        const std::size_t e = text.find('e');
        if (e != std::string::npos) {
            // 1e+20 becomes 1E20, while a minus sign stays: 1e-07 becomes 1E-07. A plain 5 takes
            // the other branch and becomes 5.0.
            text[e] = 'E';
            if (text[e + 1] == '+') text.erase(e + 1, 1);
        } else if (text.find('.') == std::string::npos) {
            text += ".0";
        }
        Out += text;
    }

    void Currency(std::int64_t units) {
        std::uint64_t magnitude = static_cast<std::uint64_t>(units);
        if (units < 0) {
            Out += '-';
            // Negated as unsigned, since the lowest int64 has no positive counterpart and negating
            // it as signed would overflow.
            magnitude = 0 - magnitude;
        }
        std::string fraction = std::to_string(magnitude % 10000);
        // The value counts ten-thousandths, so the fraction is padded to four digits before
        // trailing zeros go: 50 gives "0050" and then 0.005c, -12500 gives -1.25c. One digit is
        // always left: 30000 gives 3.0c.
        fraction.insert(0, 4 - fraction.size(), '0');
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        Out += std::to_string(magnitude / 10000) + "." + fraction + "c";
    }

    void Binary(const std::vector<std::uint8_t>& bytes, const std::string& indent) {
        static const char kHex[] = "0123456789ABCDEF";
        Out += '{';
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // True for byte 0 as well, so the digits start below the brace. 40 bytes give lines of
            // 64 and 16 digits; no bytes give "{}".
            if (at % kHexBytesPerLine == 0) {
                Out += NewLine();
                Out += indent + FUnit;
            }
            Out += kHex[bytes[at] >> 4];
            Out += kHex[bytes[at] & 0x0F];
        }
        Out += '}';
    }

    bool FKeep = false;
    bool FUtf8 = false;
    std::string FUnit = "  ";
    // Innermost object last; empty before the root begins and after it ends.
    std::vector<TOpenObject> FOpen;
};

// A text writer fed one item at a time.
class TTextFormWriter : public TFormWriter {
public:
    explicit TTextFormWriter(TFormLayout layout) : FWriter(layout) {}

    // Nothing is known yet of the members to come, so their indentation is learned from the first
    // kept one that arrives. New members before it stand one unit deeper than the object.
    void BeginObject(TFormObject&& header) override { FWriter.Begin(header, std::nullopt); }
    void Property(TFormProperty&& property) override { FWriter.Property(property); }
    void EndObject(TFormSpelling&& footer) override { FWriter.End(footer); }
    std::vector<std::uint8_t> TakeBytes() override {
        // Copies the text and leaves the writer as it was.
        return std::vector<std::uint8_t>(FWriter.Out.begin(), FWriter.Out.end());
    }

private:
    TTextWriter FWriter;
};

} // namespace

std::string WriteTextForm(const TFormObject& root, TFormLayout layout) {
    TTextWriter writer(layout);
    writer.Object(root);
    return std::move(writer.Out);
}

std::unique_ptr<TFormWriter> NewTextFormWriter(TFormLayout layout) {
    return std::make_unique<TTextFormWriter>(layout);
}

std::string WriteTextFormValue(const TFormValue& value, const std::string& property) {
    TTextWriter writer(TFormLayout::Canonical);
    // The canonical layout leaves FUtf8 false, so string characters beyond ASCII come out as #n.
    // Lines within the value start from an empty indentation.
    writer.Value(value, "", property);
    return std::move(writer.Out);
}
