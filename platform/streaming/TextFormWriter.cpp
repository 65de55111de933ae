// The text form's writer.
#include "platform/streaming/TextForm.h"
#include "platform/streaming/TextSyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

using namespace text_syntax;

// Counted in the characters that TextChars returns, not in output bytes: 64 stay in one piece, 65
// make two.
constexpr std::size_t kStringPiece = 64;
constexpr std::size_t kHexBytesPerLine = 32;
const char* const kNewLine = "\r\n";

// The characters of a string as the text form holds them: the bytes of an ANSI string, the
// UTF-16 units of any other, since readers take each #n as one 16-bit character.
std::u32string TextChars(const TFormValue& v) {
    std::u16string units;
    switch (v.StringKind) {
    case TFormStringKind::Short:
    case TFormStringKind::Long:
        return v.StringCodePoints();
    case TFormStringKind::Wide:
        units = v.Wide;
        break;
    case TFormStringKind::Utf8:
        // A code point above U+FFFF becomes two units here, so U+1F600 is written as #55357#56832.
        units = CodePointsToUtf16(v.StringCodePoints());
        break;
    }
    return std::u32string(units.begin(), units.end());
}

// Builds the text in Out by recursion: Object writes its properties and then its children,
// Property writes a name and hands over to Value, and Value calls itself for list items and
// Property for collection items. Object and Property end their last line; Value does not, so its
// caller decides what follows.
class TTextWriter {
public:
    std::string Out;

    void Object(const TFormObject& obj, std::size_t indent) {
        Indent(indent);
        // Inline wins when both flags are set.
        Out += obj.Inline ? "inline " : obj.Inherited ? "inherited " : "object ";
        if (!obj.Name.empty()) {
            Name(obj.Name, false, "object name");
            Out += ": ";
        }
        Name(obj.ClassName, false, "class name");
        if (obj.HasChildPos) Out += " [" + std::to_string(obj.ChildPos) + "]";
        Out += kNewLine;
        for (const TFormProperty& p : obj.Properties)
            Property(p, indent + 2);
        for (const TFormObject& child : obj.Children)
            Object(child, indent + 2);
        Indent(indent);
        Out += "end";
        Out += kNewLine;
    }

    // indent is that of the line the value starts on and matters when the value runs over several
    // lines. property serves the error messages; list items pass on the name of the property that
    // holds them.
    void Value(const TFormValue& v, std::size_t indent, const std::string& property) {
        switch (v.Kind) {
        case TFormValueKind::Integer:
            Out += std::to_string(v.Integer);
            return;
        case TFormValueKind::Extended:
            // Must come before Float: to_chars would write an infinity as "inf", and Float would
            // make "inf.0" of it.
            if (!v.Extended.IsFinite()) NotFinite(property);
            Float(v.Extended.ToLongDouble());
            return;
        case TFormValueKind::Single:
            if (!std::isfinite(v.Single)) NotFinite(property);
            // Passed as a float, so 0.1f comes out as 0.1; widened to double it would need
            // 0.10000000149011612.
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
            // Property lays out its own long strings, so this branch serves list items and values
            // written on their own.
            if (chars.size() > kStringPiece)
                LongString(chars, indent);
            else
                Quoted(chars, 0, chars.size());
            return;
        }
        case TFormValueKind::Ident:
            // The comparison ignores ASCII case, so TRUE and Nil are refused too.
            if (SameKeyword(v.Text, "true") || SameKeyword(v.Text, "false") ||
                SameKeyword(v.Text, "nil"))
                Refuse("identifier '" + v.Text + "' of " + property + " reads back as a keyword");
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
            // Each item starts a new line two deeper, but the bracket closes right behind the last
            // one. An empty list gives "()".
            Out += '(';
            for (const TFormValue& item : v.Items) {
                Out += kNewLine;
                Indent(indent + 2);
                Value(item, indent + 2, property);
            }
            Out += ')';
            return;
        case TFormValueKind::Collection:
            Out += '<';
            for (const TFormCollectionItem& item : v.CollectionItems) {
                Out += kNewLine;
                Indent(indent + 2);
                Out += "item";
                if (item.HasOrder) Out += " [" + std::to_string(item.Order) + "]";
                Out += kNewLine;
                // Four deeper, because the "item" and "end" lines already stand at two.
                for (const TFormProperty& p : item.Properties)
                    Property(p, indent + 4);
                Indent(indent + 2);
                Out += "end";
            }
            Out += '>';
            return;
        }
    }

private:
    // The exception leaves through every level of the recursion, and the text gathered so far goes
    // with the writer, which is a local of both entry points.
    [[noreturn]] static void Refuse(const std::string& reason) {
        throw EFormFileError("", EFormFileError::wNone, 0, reason);
    }

    void Indent(std::size_t n) { Out.append(n, ' '); }

    void Name(const std::string& name, bool dotted, const char* what) {
        // IsIdent turns down an empty name, so a class name is required, and also a trailing dot
        // such as "Font." when dots are allowed.
        if (!IsIdent(name, dotted))
            Refuse(std::string(what) + " '" + name + "' is not an identifier");
        Out += name;
    }

    void Property(const TFormProperty& p, std::size_t indent) {
        Indent(indent);
        Name(p.Name, true, "property name");
        // Uses the same length test as Value, but breaks the line after "=" so that all pieces
        // line up two deeper than the property name.
        if (p.Value.IsString() && TextChars(p.Value).size() > kStringPiece) {
            Out += " =";
            Out += kNewLine;
            Indent(indent + 2);
            LongString(TextChars(p.Value), indent + 2);
        } else {
            Out += " = ";
            Value(p.Value, indent, p.Name);
        }
        Out += kNewLine;
    }

    // The pieces of a long string, the first on the current line.
    void LongString(const std::u32string& chars, std::size_t indent) {
        // For 150 characters the pieces start at 0, 64 and 128 and hold 64, 64 and 22; each but
        // the last is followed by " +".
        for (std::size_t at = 0; at < chars.size(); at += kStringPiece) {
            if (at > 0) {
                Out += " +";
                Out += kNewLine;
                Indent(indent);
            }
            Quoted(chars, at, std::min(chars.size(), at + kStringPiece));
        }
    }

    void Quoted(const std::u32string& chars, std::size_t from, std::size_t to) {
        // Without this an empty string would leave nothing at all after the "=".
        if (from == to) {
            Out += "''";
            return;
        }
        bool open = false;
        for (std::size_t i = from; i < to; ++i) {
            const char32_t c = chars[i];
            // Quotes open and close wherever this flag changes, so it's, CR, LF, ok becomes
            // 'it''s'#13#10'ok'. Anything outside printable ASCII goes out as a number, which
            // keeps the text independent of any code page.
            const bool printable = c >= 0x20 && c < 0x7F;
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
                Out += static_cast<char>(c);
            }
        }
        if (open) Out += '\'';
    }

    [[noreturn]] static void NotFinite(const std::string& property) {
        Refuse("value of " + property + " is not a finite number and has no text form");
    }

    // The shortest text that reads back to the same value, with a '.' or an exponent so that it
    // reads as a float.
    template <typename T> void Float(T value) {
        char buffer[64];
        // With no format given, to_chars picks the shorter of fixed and scientific notation, so
        // even 1e300 fits the buffer easily.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, ec == std::errc() ? end : buffer);
        const std::size_t e = text.find('e');
        if (e != std::string::npos) {
            // Turns "1e+20" into "1E20"; a minus sign stays, as in "1E-07". A whole number without
            // an exponent, such as "5", gets ".0" below.
            text[e] = 'E';
            if (text[e + 1] == '+') text.erase(e + 1, 1);
        } else if (text.find('.') == std::string::npos) {
            text += ".0";
        }
        Out += text;
    }

    // units counts ten-thousandths: 15000 gives "1.5c", -12345 gives "-1.2345c" and 20000 gives
    // "2.0c".
    void Currency(std::int64_t units) {
        std::uint64_t magnitude = static_cast<std::uint64_t>(units);
        if (units < 0) {
            Out += '-';
            // Negating the unsigned copy is defined even for the lowest int64 value, where
            // negating units itself would overflow.
            magnitude = 0 - magnitude;
        }
        std::string fraction = std::to_string(magnitude % 10000);
        // Restores the leading zeros that to_string drops: 5 units are 0.0005, not 0.5.
        fraction.insert(0, 4 - fraction.size(), '0');
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        Out += std::to_string(magnitude / 10000) + "." + fraction + "c";
    }

    void Binary(const std::vector<std::uint8_t>& bytes, std::size_t indent) {
        static const char kHex[] = "0123456789ABCDEF";
        Out += '{';
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // True at bytes 0, 32, 64 and so on, so 40 bytes make rows of 32 and 8. With no bytes
            // the result is "{}".
            if (at % kHexBytesPerLine == 0) {
                Out += kNewLine;
                Indent(indent + 2);
            }
            Out += kHex[bytes[at] >> 4];
            Out += kHex[bytes[at] & 0x0F];
        }
        Out += '}';
    }
};

} // namespace

std::string WriteTextForm(const TFormObject& root) {
    TTextWriter writer;
    writer.Object(root, 0);
    // Out is a member, not a local, so a plain return would copy the whole text.
    return std::move(writer.Out);
}

std::string WriteTextFormValue(const TFormValue& value, const std::string& property) {
    TTextWriter writer;
    // Starts at column 0 and adds no line end after the value.
    writer.Value(value, 0, property);
    return std::move(writer.Out);
}
