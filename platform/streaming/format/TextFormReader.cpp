// SPDX-License-Identifier: MIT
// The text form's lexer and reader.
#include "platform/streaming/format/FormTreeBuilder.h"
#include "platform/streaming/format/TextForm.h"
#include "platform/streaming/format/TextSyntax.h"
#include "platform/text/Identifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

using namespace text_syntax;

// Reads form text by recursive descent over a lexer that holds one current token, and hands the
// objects and properties to a sink as they are completed. Next lexes a token; the grammar methods
// look at it and leave the token after their item current, so a reading starts with one Next.
// Binary data is the exception and is read straight from the characters. In a whole form each
// header, property and footer also gets its offsets in the shared source text. Bad input raises
// EFormFileError, which the single-item functions turn into an empty result.
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
int HexValue(unsigned char c) {
    // Only for a character that IsHexDigit accepts. Setting bit 0x20 folds the case: 'B' (0x42)
    // becomes 'b' (0x62), which gives 1 + 10 = 11.
    return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// For error messages: a visible ASCII character is shown in quotes, any other byte by its number,
// so a tab reads as #9.
std::string CharName(unsigned char c) {
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
// GCC 12 at -O3 sees an overlapping copy inside the inlined string concatenation: a known false
// positive of its overlap check on the standard library's own copies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    return "#" + std::to_string(c);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

// Codes up to 255 make a byte string; any code above makes a wide string. In a UTF-8 form a
// string beyond ASCII is a UTF-8 string, so that its letters keep their meaning.
TFormValue StringOfCodePoints(const std::u32string& chars, bool utf8) {
    const auto below = [&](char32_t limit) {
        return std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return c < limit; });
    };
    // Codes such as #$D83D can put surrogates in a string. UTF-8 has no form for them, so such a
    // string becomes a wide one even in a UTF-8 form.
    const bool surrogates = std::any_of(chars.begin(), chars.end(),
                                        [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    if (utf8 && !below(0x80) && !surrogates) {
        TFormValue v;
        v.Kind = TFormValueKind::String;
        v.StringKind = TFormStringKind::Utf8;
        v.Text = CodePointsToUtf8(chars);
        return v;
    }
    // Without UTF-8, #233 alone gives the single byte 0xE9; with #8364 beside it the whole string
    // turns wide. Pure ASCII comes here in a UTF-8 form too.
    if (below(0x100)) return TFormValue::OfAnsi(std::string(chars.begin(), chars.end()));
    return TFormValue::OfWide(CodePointsToUtf16(chars));
}

// A sink that keeps nothing, for a reading that only looks.
class TNoSink : public TFormSink {
public:
    void BeginObject(TFormObject&&) override {}
    void Property(TFormProperty&&) override {}
    void EndObject(TFormSpelling&&) override {}
};

// Letters beyond ASCII and an LCLVersion somewhere.
bool MayBeLazarus(std::string_view text) {
    // Pure ASCII reads the same in both encodings, so it needs no second reading.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; })) return false;
    constexpr std::string_view kName = "lclversion";
    // Only the text is folded to lower case, so kName has to be lower case already. A match inside
    // a string or a nested object counts here too; the probe reading settles whether it is the
    // root's property.
    const auto at = std::search(text.begin(), text.end(), kName.begin(), kName.end(),
                                [](char a, char b) { return (a | 0x20) == b; });
    return at != text.end();
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Keeps the subtraction in the loop from wrapping. The suffix must be given in lower case, as
    // only the text is folded.
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if ((text[text.size() - suffix.size() + i] | 0x20) != suffix[i]) return false;
    return true;
}

// Currency is a 64-bit count of 1/10000: read the decimal exactly, rounding half to even.
bool ParseCurrency(const std::string& text, std::int64_t& result) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    // The number is held as digits times ten to the exponent: 12.34 gives "1234" and -2. Adding 4
    // for the 1/10000 unit makes that 2, and two zeros appended give 123400.
    std::string digits;
    long exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        digits += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            digits += text[i];
            --exponent;
        }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        long e = 0;
        // from_chars takes a minus sign but not a plus, so a plus is stepped over.
        auto [end, ec] = std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'),
                                         text.data() + text.size(), e);
        // The bound also keeps the run of zeros appended below short.
        if (ec != std::errc() || e > 100 || e < -100) return false;
        exponent += e;
    }
    exponent += 4;
    // Leading zeros go first, so that the digit count further down measures the size of the
    // number. Nothing but zeros is 0, whatever the sign.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        result = 0;
        return true;
    }
    digits = digits.substr(first);
    std::string kept = digits;
    std::string dropped;
    if (exponent >= 0) {
        kept.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto cut = static_cast<std::size_t>(-exponent);
        if (cut >= kept.size()) {
            // The zeros in front keep dropped[0] the first digit after the last kept place. For
            // 0.000005 the digit 5 is cut by two places, so dropped is "05", under half, and the
            // result is 0.
            dropped = std::string(cut - kept.size(), '0') + kept;
            kept.clear();
        } else {
            dropped = kept.substr(kept.size() - cut);
            kept.resize(kept.size() - cut);
        }
    }
    // 19 digits stay below 2^64, so neither the loop nor the rounding step can wrap.
    if (kept.size() > 19) return false;
    std::uint64_t magnitude = 0;
    for (char c : kept)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (!dropped.empty()) {
        const bool overHalf =
            dropped[0] > '5' ||
            (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !overHalf;
        // An exact half goes to the even neighbour: 0.00015 keeps 1 and drops 5, giving 2, while
        // 0.00005 keeps nothing and stays 0.
        if (overHalf || (half && (magnitude & 1))) ++magnitude;
    }
    // The negative side reaches one further: -922337203685477.5808 is the lowest value that fits.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negated while unsigned, because the lowest value has no positive counterpart in 64 signed
    // bits.
    result =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// One token of the text. Type decides which of the other fields count; a fresh token means the end
// of the text, which Next relies on.
struct TToken {
    enum TType { tEnd, tIdent, tInteger, tFloat, tString, tSymbol };
    TType Type = tEnd;
    std::string Text; // identifier, float without its suffix, symbol
    char Suffix = 0;  // float: 0 (extended), 's', 'c' or 'd'
    std::int64_t Integer = 0;
    std::u32string Chars; // string
    std::size_t Line = 1;
    std::size_t Start = 0; // in the text
    std::size_t Stop = 0;
};

// Goes over its text once, front to back, so each reading needs a new reader. FText is a view and
// FFileName a reference: both must outlive the reader, while FSource keeps a whole form's text
// alive. The encoding is copied when the reader is made, so a later change to the source does not
// reach it.
class TTextReader {
public:
    // A whole form file, whose items get their spellings in source.
    TTextReader(const std::shared_ptr<const TFormSource>& source, const std::string& fileName)
        : FText(source->Text), FFileName(fileName), FSource(source), FUtf8(source->Utf8) {
        // Only FPos skips the mark. FChunk stays 0, so the mark belongs to the root header's
        // piece, and offsets count from the start of the whole text.
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    }
    // One item's text, read to check what it says.
    TTextReader(std::string_view text, bool utf8) : FText(text), FFileName(kNoName), FUtf8(utf8) {}

    void Form(TFormSink& sink) {
        Next();
        Object(0, sink);
    }

    // Whether the root has an LCLVersion and a quoted string held bytes beyond ASCII: the form
    // is a Lazarus form, whose strings a reading one byte a character would take apart.
    bool LazarusWithLetters() const { return FRootLclVersion && FQuotedHighBytes; }

    std::optional<TFormProperty> OneProperty() {
        try {
            Next();
            TFormProperty p = Property(0);
            // The text must end with the property: "A = 1 B = 2" gives nothing.
            if (FToken.Type != TToken::tEnd) return std::nullopt;
            return p;
        } catch (const EFormFileError&) {
            return std::nullopt;
        }
    }

    std::optional<TFormObject> OneHeader() {
        try {
            Next();
            TFormObject header;
            Header(header);
            // Anything after the header, even a property of the same object, gives nothing.
            if (FToken.Type != TToken::tEnd) return std::nullopt;
            return header;
        } catch (const EFormFileError&) {
            return std::nullopt;
        }
    }

private:
    // FFileName is a reference, so a reader without a file needs a string that outlives it.
    static inline const std::string kNoName;

    // The spelling of an item whose first token is the current one; Close ends it after the
    // item's last token.
    TFormSpelling Open() const {
        TFormSpelling spelling;
        // Without a source the spelling stays empty, and Close then leaves it alone.
        if (!FSource) return spelling;
        spelling.Source = FSource;
        // The piece starts where the previous one ended, so blank lines and indent before an item
        // go with that item.
        spelling.Begin = FChunk;
        spelling.Start = FToken.Start;
        return spelling;
    }
    void Close(TFormSpelling& spelling) {
        if (!spelling) return;
        // The token after the item is already current here, so FLastStop is the end of the item's
        // own last token.
        spelling.Stop = FLastStop;
        std::size_t end = FLastStop;
        // Blanks and one line end after the item join its piece. In "Tag = 1  " with CRLF, Stop is
        // just past the 1 and End just past the LF, where the next piece begins.
        while (end < FText.size() && (FText[end] == ' ' || FText[end] == '\t'))
            ++end;
        if (end < FText.size() && FText[end] == '\r') ++end;
        if (end < FText.size() && FText[end] == '\n') ++end;
        spelling.End = end;
        FChunk = end;
    }

    [[noreturn]] void Fail(const std::string& reason) const { FailAt(FToken.Line, reason); }
    [[noreturn]] void FailAt(std::size_t line, const std::string& reason) const {
        throw EFormFileError::AtLine(FFileName, line, reason);
    }

    // Gives 0 past the end, so looking ahead needs no bounds check. A zero byte in the text looks
    // the same; where the difference matters, callers ask More.
    unsigned char At(std::size_t i) const {
        return i < FText.size() ? static_cast<unsigned char>(FText[i]) : 0;
    }
    bool More() const { return FPos < FText.size(); }

    void SkipBlanks() {
        while (More() && IsBlank(At(FPos))) {
            const unsigned char c = At(FPos++);
            // A CR counts only when no LF follows, so CRLF is one line and a lone CR is one too.
            if (c == '\n' || (c == '\r' && At(FPos) != '\n')) ++FLine;
        }
    }

    void Next() {
        // Has to come before the blanks are skipped, or Close would take them for part of the
        // item.
        FLastStop = FPos;
        SkipBlanks();
        // At the end of the text the token is left like this, as tEnd, so calling Next again there
        // does no harm.
        FToken = TToken();
        FToken.Line = FLine;
        FToken.Start = FToken.Stop = FPos;
        if (!More()) return;
        Lex();
        FToken.Stop = FPos;
    }

    void Lex() {
        const unsigned char c = At(FPos);
        if (IdentifierCharLength(FText, FPos, false)) {
            const std::size_t start = FPos;
            // A character may take several bytes, so the position moves by its length; 0 ends the
            // identifier. Keywords come out as identifiers too, and the grammar methods tell them
            // apart.
            for (std::size_t n; (n = IdentifierCharLength(FText, FPos, true)) != 0;)
                FPos += n;
            FToken.Type = TToken::tIdent;
            FToken.Text = std::string(FText.substr(start, FPos - start));
        } else if (IsDigit(c) || c == '$' ||
                   (c == '-' && (IsDigit(At(FPos + 1)) || At(FPos + 1) == '$'))) {
            Number();
        } else if (c == '\'' || c == '#') {
            String();
        } else if (c != 0 && std::strchr("=:[](){}<>,+.", c)) {
            // strchr also finds the zero that ends its list, so the test for c != 0 is what sends
            // a zero byte to the error below.
            FToken.Type = TToken::tSymbol;
            FToken.Text = std::string(1, static_cast<char>(c));
            ++FPos;
        } else {
            Fail("unexpected character " + CharName(c));
        }
    }

    // Reads an integer, in decimal or hex, or a float. A minus gets here only when a digit or '$'
    // follows it directly.
    void Number() {
        const std::size_t start = FPos;
        const bool negative = At(FPos) == '-';
        if (negative) ++FPos;
        if (At(FPos) == '$') {
            ++FPos;
            std::uint64_t value = 0;
            int digits = 0;
            for (; IsHexDigit(At(FPos)); ++FPos, ++digits)
                value = (value << 4) | static_cast<std::uint64_t>(HexValue(At(FPos)));
            if (digits == 0) Fail("'$' without hex digits");
            // Counting digits catches the overflow, as value has lost its top bits by then.
            // Leading zeros count as digits too.
            if (digits > 16 || (negative && value > (std::uint64_t{1} << 63)))
                Fail("integer out of range: " + std::string(FText.substr(start, FPos - start)));
            FToken.Type = TToken::tInteger;
            // Hex gives the bit pattern: $FFFFFFFFFFFFFFFF is -1. The minus is applied while
            // unsigned, so that -$8000000000000000 gives the lowest integer.
            FToken.Integer = static_cast<std::int64_t>(negative ? 0 - value : value);
        } else {
            bool isFloat = false;
            while (IsDigit(At(FPos)))
                ++FPos;
            // A dot belongs to the number only with a digit after it; "1." is refused by the check
            // at the end.
            if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
                isFloat = true;
                for (++FPos; IsDigit(At(FPos));)
                    ++FPos;
            }
            if (At(FPos) == 'e' || At(FPos) == 'E') {
                std::size_t p = FPos + 1;
                if (At(p) == '+' || At(p) == '-') ++p;
                if (!IsDigit(At(p))) Fail("malformed number: exponent without digits");
                while (IsDigit(At(p)))
                    ++p;
                FPos = p;
                isFloat = true;
            }
            // Taken before the suffix is passed, since Float expects nothing but the number in
            // Text.
            FToken.Text = std::string(FText.substr(start, FPos - start));
            // At the end of the text this is 0x20, which matches no suffix. A suffix makes a float
            // even of whole digits: 12c is the currency amount 12.
            const unsigned char suffix = At(FPos) | 0x20;
            if ((suffix == 's' || suffix == 'c' || suffix == 'd') && !IsLetter(At(FPos + 1)) &&
                !IsDigit(At(FPos + 1))) {
                FToken.Suffix = static_cast<char>(suffix);
                ++FPos;
                isFloat = true;
            }
            if (isFloat) {
                FToken.Type = TToken::tFloat;
            } else {
                FToken.Type = TToken::tInteger;
                const char* first = FText.data() + start;
                // The minus is in the range given to from_chars, so the lowest 64-bit integer can
                // be read.
                auto [end, ec] = std::from_chars(first, FText.data() + FPos, FToken.Integer);
                if (ec != std::errc()) Fail("integer out of range: " + FToken.Text);
            }
        }
        // A number must not run into a name or another number: 12abc is an error, not 12 followed
        // by abc. The message includes the first character that does not fit.
        if (IsLetter(At(FPos)) || IsDigit(At(FPos)) || At(FPos) == '.')
            Fail("malformed number: " + std::string(FText.substr(start, FPos + 1 - start)));
    }

    // Quoted parts and # codes that touch make one token, so 'Hello'#13#10'world' is a single
    // string. A blank ends it, and only a '+' joins what comes after.
    void String() {
        FToken.Type = TToken::tString;
        for (;;) {
            if (At(FPos) == '\'' && More()) {
                ++FPos;
                for (;;) {
                    if (!More() || At(FPos) == '\r' || At(FPos) == '\n')
                        Fail("unterminated string");
                    if (At(FPos) == '\'') {
                        // A quote ends the part unless another follows directly; the pair stands
                        // for one quote, so 'it''s' reads as it's.
                        ++FPos;
                        if (At(FPos) != '\'' || !More()) break;
                        FToken.Chars += U'\'';
                        ++FPos;
                    } else {
                        FToken.Chars += QuotedChar();
                    }
                }
            } else if (At(FPos) == '#' && More()) {
                ++FPos;
                std::uint64_t code = 0;
                int digits = 0;
                // Codes are decimal or, after '$', hex: #65 and #$41 are both the letter A.
                const bool hex = At(FPos) == '$';
                if (hex) ++FPos;
                for (; hex ? IsHexDigit(At(FPos)) : IsDigit(At(FPos)); ++FPos, ++digits) {
                    code = code * (hex ? 16 : 10) + static_cast<std::uint64_t>(HexValue(At(FPos)));
                    // Checked at each digit, so a long run of digits cannot overflow code.
                    if (code > kMaxCodePoint) Fail("character code out of range");
                }
                if (digits == 0) Fail("'#' without a character code");
                FToken.Chars += static_cast<char32_t>(code);
            } else {
                return;
            }
        }
    }

    // With a byte-order mark quoted characters are UTF-8; a byte that does not start a UTF-8
    // character stands for itself.
    char32_t QuotedChar() {
        const unsigned char b = At(FPos);
        // Noted whether or not the bytes are decoded, as the probe reading runs without UTF-8 and
        // needs to know.
        if (b >= 0x80) FQuotedHighBytes = true;
        char32_t c = 0;
        // The bytes C3 A9 become the one character U+00E9 in a UTF-8 form, and two characters,
        // 0xC3 and 0xA9, in another.
        const std::size_t length = FUtf8 && b >= 0x80 ? DecodeUtf8Char(FText, FPos, c) : 0;
        if (length == 0) {
            ++FPos;
            return b;
        }
        FPos += length;
        return c;
    }

    bool IsSymbol(char c) const { return FToken.Type == TToken::tSymbol && FToken.Text[0] == c; }
    bool IsKeyword(const char* word) const {
        return FToken.Type == TToken::tIdent && SameKeyword(FToken.Text, word);
    }
    bool AtObjectStart() const {
        return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
    }
    std::string Describe() const {
        switch (FToken.Type) {
        case TToken::tEnd:
            return "the end of the file";
        case TToken::tIdent:
            return "'" + FToken.Text + "'";
        case TToken::tInteger:
            return "the number " + std::to_string(FToken.Integer);
        case TToken::tFloat:
            return "the number " + FToken.Text;
        case TToken::tString:
            return "a string";
        case TToken::tSymbol:
            break;
        }
        return "'" + FToken.Text + "'";
    }
    void Expect(char symbol) {
        if (!IsSymbol(symbol)) Fail(std::string("expected '") + symbol + "', found " + Describe());
        Next();
    }
    std::string ExpectIdent(const char* what) {
        if (FToken.Type != TToken::tIdent)
            Fail(std::string("expected ") + what + ", found " + Describe());
        // Copied first, because Next replaces the token.
        std::string s = FToken.Text;
        Next();
        return s;
    }
    // Names and dots are tokens of their own: "Font . Name" is the path "Font.Name".
    std::string ExpectDottedIdent(const char* what) {
        std::string s = ExpectIdent(what);
        while (IsSymbol('.')) {
            Next();
            s += '.' + ExpectIdent(what);
        }
        return s;
    }
    std::int64_t ExpectInteger(const char* what) {
        if (FToken.Type != TToken::tInteger)
            Fail(std::string("expected an integer for ") + what + ", found " + Describe());
        const std::int64_t v = FToken.Integer;
        Next();
        return v;
    }

    // Starts at the object's keyword and leaves the token after its "end" current. The sink gets
    // the header, then the properties, then each child in full, then the footer.
    void Object(int depth, TFormSink& sink) {
        // Bounds the recursion, so a deeply nested text gives an error instead of exhausting the
        // stack.
        if (depth > MaxFormNesting) Fail("objects nested too deeply");
        TFormObject header;
        header.Header = Open();
        Header(header);
        Close(header.Header);
        sink.BeginObject(std::move(header));
        // Properties come before children: once a child has been read, only another child or "end"
        // may follow. At the end of the text both loops stop, through the error in Property or in
        // Header.
        while (!IsKeyword("end") && !AtObjectStart()) {
            TFormSpelling spelling = Open();
            TFormProperty p = Property(depth);
            Close(spelling);
            p.Spelling = std::move(spelling);
            // Only the root's own property counts, so the name in a nested object does not make a
            // Lazarus form.
            if (depth == 0 && SameKeyword(p.Name, "LCLVersion")) FRootLclVersion = true;
            sink.Property(std::move(p));
        }
        while (!IsKeyword("end"))
            Object(depth + 1, sink);
        TFormSpelling footer = Open();
        // Moves past "end", so that Close finds its end in FLastStop and the root can check that
        // nothing follows.
        Next();
        Close(footer);
        if (depth == 0) {
            if (FToken.Type != TToken::tEnd) Fail("text after the end of the root object");
            // What follows the root's end belongs to it.
            if (footer) footer.End = FText.size();
        }
        sink.EndObject(std::move(footer));
    }

    void Header(TFormObject& obj) {
        obj.Position = {EFormFileError::wLine, FToken.Line};
        if (IsKeyword("inherited"))
            obj.Inherited = true;
        else if (IsKeyword("inline"))
            obj.Inline = true;
        else if (!IsKeyword("object"))
            Fail("expected 'object', 'inherited' or 'inline', found " + Describe());
        Next();
        // What the first name means shows only at the next token: in "object Button1: TButton" it
        // is the name, in "object TButton" the class, and Name stays empty.
        const std::string first = ExpectIdent("a class name");
        if (IsSymbol(':')) {
            Next();
            obj.Name = first;
            obj.ClassName = ExpectIdent("a class name");
        } else {
            obj.ClassName = first;
        }
        if (IsSymbol('[')) {
            Next();
            // Tells a written position of 0 from none at all.
            obj.HasChildPos = true;
            obj.ChildPos = ExpectInteger("the child position");
            Expect(']');
        }
    }

    TFormProperty Property(int depth) {
        TFormProperty p;
        // Taken before the name is consumed, so that it is the line where the property begins.
        p.Position = {EFormFileError::wLine, FToken.Line};
        if (FToken.Type != TToken::tIdent)
            Fail("expected a property name or 'end', found " + Describe());
        p.Name = ExpectDottedIdent("a property name");
        Expect('=');
        p.Value = Value(depth);
        return p;
    }

    // Reads one value and leaves the token after it current. The depth goes on from that of the
    // enclosing object, so objects and values share one nesting limit.
    TFormValue Value(int depth) {
        TFormValue v;
        switch (FToken.Type) {
        case TToken::tInteger:
            v = TFormValue::OfInteger(FToken.Integer);
            Next();
            return v;
        case TToken::tFloat:
            v = Float();
            Next();
            return v;
        case TToken::tString: {
            // Copied because Next replaces the token.
            std::u32string chars = FToken.Chars;
            Next();
            while (IsSymbol('+')) {
                Next();
                if (FToken.Type != TToken::tString)
                    Fail("expected a string after '+', found " + Describe());
                chars += FToken.Chars;
                Next();
            }
            // Converted only after all pieces are joined, so that one character can decide the
            // kind of the whole string: 'a' + #8364 outside a UTF-8 form is a single wide string.
            return StringOfCodePoints(chars, FUtf8);
        }
        case TToken::tIdent:
            if (IsKeyword("true") || IsKeyword("false"))
                v = TFormValue::OfBoolean(IsKeyword("true"));
            else if (IsKeyword("nil"))
                v = TFormValue::OfNil();
            else
                return TFormValue::OfIdent(ExpectDottedIdent("an identifier"));
            // For the one-token words only; ExpectDottedIdent has already moved on past its last
            // name.
            Next();
            return v;
        case TToken::tSymbol:
            break;
        case TToken::tEnd:
            Fail("expected a value, found " + Describe());
        }
        const char symbol = FToken.Text[0];
        if (symbol == '[') {
            Next();
            v.Kind = TFormValueKind::Set;
            // [] is an empty set, but a comma must be followed by another name, so [fsBold,] is an
            // error.
            if (!IsSymbol(']')) {
                for (;;) {
                    v.Names.push_back(ExpectIdent("a set element"));
                    if (!IsSymbol(',')) break;
                    Next();
                }
            }
            Expect(']');
            return v;
        }
        if (symbol == '{') {
            v.Kind = TFormValueKind::Binary;
            // The digits are read as characters from just past the '{', since 0A0B would not lex
            // as a number. The token stays '{' until the Next below.
            v.Bytes = HexData();
            Next();
            return v;
        }
        if (symbol == '(' || symbol == '<') {
            if (depth >= MaxFormNesting) Fail("values nested too deeply");
            Next();
            if (symbol == '(') {
                v.Kind = TFormValueKind::List;
                // List items follow each other without commas. A missing ')' ends in the error for
                // a value expected at the end of the text.
                while (!IsSymbol(')'))
                    v.Items.push_back(Value(depth + 1));
            } else {
                v.Kind = TFormValueKind::Collection;
                while (!IsSymbol('>'))
                    v.CollectionItems.push_back(CollectionItem(depth + 1));
            }
            Next();
            return v;
        }
        Fail("expected a value, found " + Describe());
    }

    // Reads from "item" to its "end", with an optional order in brackets, as in item [3]. The
    // depth given is already one more than the collection's.
    TFormCollectionItem CollectionItem(int depth) {
        if (!IsKeyword("item")) Fail("expected 'item' or '>', found " + Describe());
        Next();
        TFormCollectionItem item;
        if (IsSymbol('[')) {
            Next();
            item.HasOrder = true;
            item.Order = ExpectInteger("the item order");
            Expect(']');
        }
        while (!IsKeyword("end"))
            item.Properties.push_back(Property(depth));
        Next();
        return item;
    }

    TFormValue Float() {
        TFormValue v;
        // A reference into the current token, so the caller calls Next only after the value is
        // made.
        const std::string& text = FToken.Text;
        const char* first = text.data();
        const char* last = first + text.size();
        bool ok = false;
        switch (FToken.Suffix) {
        case 's': {
            v.Kind = TFormValueKind::Single;
            // Read directly into the field, with no wider type between that could round twice. A
            // result that does not fit comes back as an error in ec.
            auto [end, ec] = std::from_chars(first, last, v.Single);
            ok = ec == std::errc() && end == last;
            break;
        }
        case 'd': {
            v.Kind = TFormValueKind::Date;
            auto [end, ec] = std::from_chars(first, last, v.Date);
            ok = ec == std::errc() && end == last;
            break;
        }
        case 'c':
            v.Kind = TFormValueKind::Currency;
            // Kept in Integer as ten-thousandths: 1.5c is stored as 15000.
            ok = ParseCurrency(text, v.Integer);
            break;
        default: {
            // strtold rounds correctly to the x87 type and keeps denormals.
            char* end = nullptr;
            const long double value = std::strtold(first, &end);
            // Overflow gives infinity and is refused; a number too small for the type becomes a
            // denormal or zero and is accepted.
            ok = end == last && std::isfinite(value);
            v.Kind = TFormValueKind::Extended;
            v.Extended = TExtended::FromLongDouble(value);
            break;
        }
        }
        if (!ok) Fail("number out of range: " + text);
        return v;
    }

    std::vector<std::uint8_t> HexData() {
        // The line of the '{', which helps more than the last line of the file when the '}' is
        // missing.
        const std::size_t startLine = FLine;
        std::vector<std::uint8_t> bytes;
        // The first digit of a pair, or -1 between pairs. Blanks and line ends may fall anywhere,
        // even inside a pair: "0", a line end and "A" make the byte 0x0A.
        int pending = -1;
        for (;;) {
            SkipBlanks();
            if (!More()) FailAt(startLine, "unterminated binary data: no '}'");
            const unsigned char c = At(FPos);
            if (c == '}') break;
            if (!IsHexDigit(c))
                FailAt(FLine, "invalid character " + CharName(c) + " in binary data");
            if (pending < 0) {
                pending = HexValue(c);
            } else {
                bytes.push_back(static_cast<std::uint8_t>((pending << 4) | HexValue(c)));
                pending = -1;
            }
            ++FPos;
        }
        // A first digit left waiting has no partner, so the data is not whole bytes.
        if (pending >= 0) FailAt(FLine, "odd number of hex digits in binary data");
        ++FPos;
        return bytes;
    }

    std::string_view FText;
    const std::string& FFileName;
    std::shared_ptr<const TFormSource> FSource; // null: no spellings are made
    bool FUtf8 = false;
    bool FQuotedHighBytes = false;
    bool FRootLclVersion = false;
    // Just past the current token once Next returns; HexData moves it on by itself.
    std::size_t FPos = 0;
    std::size_t FLine = 1;
    std::size_t FLastStop = 0; // just past the token before the current one
    std::size_t FChunk = 0;    // where the next item's piece begins
    TToken FToken;
};

} // namespace

void ReadTextForm(std::string text, const std::string& fileName, TFormSink& sink) {
    auto source = std::make_shared<TFormSource>();
    source->Text = std::move(text);
    // Must be settled before a reader is made, since the reader copies it.
    source->Utf8 = source->Text.starts_with("\xEF\xBB\xBF") || EndsWithNoCase(fileName, ".lfm");
    // Lazarus forms are UTF-8 whatever their name: their root says which Lazarus wrote them.
    // Only a text that could be one is read twice to find out.
    if (!source->Utf8 && MayBeLazarus(source->Text)) {
        TTextReader probe(source, fileName);
        TNoSink nothing;
        // Reads the whole text without UTF-8, only to learn about the root and its quoted bytes;
        // the items go nowhere.
        probe.Form(nothing);
        source->Utf8 = probe.LazarusWithLetters();
    }
    // A new reader, because the probe has used up its own and was made before the encoding was
    // known.
    TTextReader(source, fileName).Form(sink);
}

TFormObject ReadTextForm(std::string text, const std::string& fileName) {
    TFormTreeBuilder builder;
    ReadTextForm(std::move(text), fileName, builder);
    // Reached only when the whole text has been read; an error leaves with the exception and the
    // partial tree is dropped.
    return builder.TakeRoot();
}

std::optional<TFormProperty> ReadTextFormProperty(std::string_view text, bool utf8) {
    // Without a source no spelling is made, so the text is needed only during this call.
    return TTextReader(text, utf8).OneProperty();
}

std::optional<TFormObject> ReadTextFormHeader(std::string_view text) {
    // The encoding does not matter here, as a header holds no quoted strings.
    return TTextReader(text, false).OneHeader();
}
