/*
 * Turns form text into a tree of objects, properties and values, and such a tree back into text.
 * Reading is recursive descent with one token of lookahead: Next fills FToken from the text at
 * FPos, and Object, Property, Value and CollectionItem each begin on their first token and leave
 * FToken on the one after their last. Binary data bypasses the tokens and reads characters
 * directly, which works because both ways share FPos and FLine. Writing walks the tree once,
 * appending to Out. Both directions report failure by throwing EFormFileError, the reader with a
 * line, the writer without one.
 */
#include "platform/streaming/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// Counted in code points, not in bytes or UTF-16 units. A string of exactly 64 stays on its
// property's line; one of 65 is cut into pieces of 64 and 1.
constexpr std::size_t kStringPiece = 64;
constexpr std::size_t kHexBytesPerLine = 32;
// The highest Unicode code point. Holding '#' codes to it means that a character needs at most two
// UTF-16 units.
constexpr char32_t kMaxCodePoint = 0x10FFFF;
const char* const kNewLine = "\r\n";

// ASCII only, with '_' counted as a letter. Bytes from 0x80 up are not letters, so outside quotes
// they end a name and are then refused as unexpected characters.
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Needs a character that IsHexDigit accepts. Setting bit 0x20 folds 'A'-'F' onto 'a'-'f': 'F' is
// 0x46, becomes 0x66, and 0x66 - 0x61 + 10 gives 15.
int HexValue(unsigned char c) {
    return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}
// Folds only A to Z, so the result does not depend on the locale. Both strings must end together:
// "END" matches "end", while "ends" leaves the loop at i = 3 with a letter to spare and does not
// match.
bool SameKeyword(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x >= 'A' && x <= 'Z' ? x | 0x20 : x) != (y >= 'A' && y <= 'Z' ? y | 0x20 : y))
            return false;
    }
    return i == a.size() && !b[i];
}

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Identifiers, optionally dotted ("Font.Name", "Form2.PopupMenu1").
bool IsIdent(const std::string& s, bool dotted) {
    // atStart means that a name part has to begin here. A dot sets it again, so "Font..Name" fails
    // at the second dot, and an empty string or a trailing dot as in "Font." ends with it still
    // set and is refused.
    bool atStart = true;
    for (unsigned char c : s) {
        if (atStart) {
            if (!IsLetter(c)) return false;
            atStart = false;
        } else if (c == '.' && dotted) {
            atStart = true;
        } else if (!IsLetter(c) && !IsDigit(c)) {
            return false;
        }
    }
    return !atStart;
}

// Used in error messages: a character that would not show, the space included, is given by its
// code, so a tab reads #9.
std::string CharName(unsigned char c) {
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "#" + std::to_string(c);
}

// Picks the narrowest kind that holds the whole string: one byte a character if none is above
// 0xFF, which includes the empty string, otherwise UTF-16.
TFormValue StringOfCodePoints(const std::u32string& chars) {
    bool ansi = true;
    for (char32_t c : chars)
        if (c > 0xFF) ansi = false;
    if (ansi) {
        std::string bytes;
        for (char32_t c : chars)
            bytes += static_cast<char>(c);
        return TFormValue::OfAnsi(bytes);
    }
    std::u16string units;
    for (char32_t c : chars) {
        // Codes above 0xFFFF become a surrogate pair. For 0x1F600 the remainder is 0xF600; its
        // upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return TFormValue::OfWide(units);
}

// Currency is a 64-bit count of 1/10000: read the decimal exactly, rounding half to even.
bool ParseCurrency(const std::string& text, std::int64_t& result) {
    // Collects the digits as one integer and keeps the place of the decimal point in exponent, so
    // no binary float gets to round the amount. "1.23455" gives digits 123455 and exponent -5,
    // which becomes -1 in units of 1/10000; one digit is dropped and 12345.5 rounds to the even
    // 12346. False means out of range, and result is then not set.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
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
        // from_chars does not accept a leading '+', so it is stepped over here. The limit of 100
        // on the exponent also keeps the runs of zeros added below short.
        auto [end, ec] = std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'),
                                         text.data() + text.size(), e);
        if (ec != std::errc() || e > 100 || e < -100) return false;
        exponent += e;
    }
    exponent += 4;
    // Leading zeros have to go because the range test below counts digits. If nothing else is left
    // the amount is 0, whatever its sign.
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
            // The padding keeps the first dropped digit in the tenths place, which is what the
            // rounding looks at. "0.000007" is 0.07 units, so dropped is "07" and the result 0; a
            // bare "7" would round up to 1.
            dropped = std::string(cut - kept.size(), '0') + kept;
            kept.clear();
        } else {
            dropped = kept.substr(kept.size() - cut);
            kept.resize(kept.size() - cut);
        }
    }
    // Nineteen digits stay below 2^64, so neither the loop nor the rounding step can wrap. Twenty
    // digits without leading zeros are beyond int64 in any case.
    if (kept.size() > 19) return false;
    std::uint64_t magnitude = 0;
    for (char c : kept)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (!dropped.empty()) {
        // An exact half is a 5 followed by nothing but zeros. Then an odd magnitude moves up to
        // its even neighbour and an even one stays, so 12344.5 gives 12344.
        const bool overHalf =
            dropped[0] > '5' ||
            (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !overHalf;
        if (overHalf || (half && (magnitude & 1))) ++magnitude;
    }
    // The negative side reaches one unit further, to 2^63. The negation below is done in unsigned
    // arithmetic because that magnitude does not fit a positive int64.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    result =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// One lexical unit. Type decides which of the other fields have a meaning; Next resets them
// together before a scan, so nothing carries over from the token before.
struct TToken {
    enum TType { tEnd, tIdent, tInteger, tFloat, tString, tSymbol };
    TType Type = tEnd;
    std::string Text; // identifier, float without its suffix, symbol
    char Suffix = 0;  // float: 0 (extended), 's', 'c' or 'd'
    std::int64_t Integer = 0;
    std::u32string Chars; // string
    // The line the token starts on, used for error messages and for the Position of objects and
    // properties.
    std::size_t Line = 1;
};

// Keeps references to the text and the file name, so both must outlive the reader. It serves for
// one pass only, since nothing moves FPos back.
class TTextReader {
public:
    TTextReader(const std::string& text, const std::string& fileName)
        : FText(text), FFileName(fileName) {
        // compare clips to the length of the text, so a text of fewer than three bytes just does
        // not match. FUtf8 affects quoted characters only.
        if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            FPos = 3;
            FUtf8 = true;
        }
    }

    TFormObject Form() {
        // Loads the first token, which Object expects to find in FToken.
        Next();
        TFormObject root = Object(0);
        if (FToken.Type != TToken::tEnd) Fail("text after the end of the root object");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { FailAt(FToken.Line, reason); }
    [[noreturn]] void FailAt(std::size_t line, const std::string& reason) const {
        throw EFormFileError::AtLine(FFileName, line, reason);
    }

    // Gives 0 past the end, so a look ahead such as At(FPos + 1) needs no bounds check. A NUL byte
    // in the text gives 0 as well; More tells the two apart.
    unsigned char At(std::size_t i) const {
        return i < FText.size() ? static_cast<unsigned char>(FText[i]) : 0;
    }
    bool More() const { return FPos < FText.size(); }

    void SkipBlanks() {
        while (More() && IsBlank(At(FPos))) {
            const unsigned char c = At(FPos++);
            // A CRLF pair counts once, at its LF; a CR without an LF behind it counts by itself.
            if (c == '\n' || (c == '\r' && At(FPos) != '\n')) ++FLine;
        }
    }

    // Advances FToken. At the end of the text it stays tEnd however often this is called. The line
    // is recorded before the scan, so a Fail inside Number or String names the line of the token
    // being read.
    void Next() {
        SkipBlanks();
        FToken = TToken();
        FToken.Line = FLine;
        if (!More()) return;
        const unsigned char c = At(FPos);
        if (IsLetter(c)) {
            const std::size_t start = FPos;
            // A dot belongs to the name only when a letter follows it: "Font.Name" is one token,
            // while in "Font.1" the name stops at "Font" and the dot is then refused as an
            // unexpected character.
            while (IsLetter(At(FPos)) || IsDigit(At(FPos)) ||
                   (At(FPos) == '.' && IsLetter(At(FPos + 1))))
                ++FPos;
            FToken.Type = TToken::tIdent;
            FToken.Text = FText.substr(start, FPos - start);
        } else if (IsDigit(c) || c == '$' ||
                   (c == '-' && (IsDigit(At(FPos + 1)) || At(FPos + 1) == '$'))) {
            Number();
        } else if (c == '\'' || c == '#') {
            String();
        } else if (c != 0 && std::strchr("=:[](){}<>,+", c)) {
            // strchr also finds the terminating zero of its own list, which is why the condition
            // rules out 0 first: a NUL in the text is an unexpected character, not a symbol.
            FToken.Type = TToken::tSymbol;
            FToken.Text = std::string(1, static_cast<char>(c));
            ++FPos;
        } else {
            Fail("unexpected character " + CharName(c));
        }
    }

    // Starts on a digit, a '$', or a '-' that Next has seen followed by one of these. A fraction,
    // an exponent or a suffix makes the token a float, so "3" is an integer and "3s" a float.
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
            // Sixteen digits fill 64 bits, leading zeros included in the count. Without a sign the
            // bits are taken as they stand, so $FFFFFFFFFFFFFFFF is -1; after a minus the
            // magnitude may be at most 2^63.
            if (digits > 16 || (negative && value > (std::uint64_t{1} << 63)))
                Fail("integer out of range: " + FText.substr(start, FPos - start));
            FToken.Type = TToken::tInteger;
            FToken.Integer = static_cast<std::int64_t>(negative ? 0 - value : value);
        } else {
            bool isFloat = false;
            while (IsDigit(At(FPos)))
                ++FPos;
            // A dot with no digit after it is left unread, and the check at the end of this method
            // then refuses "1." as malformed.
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
            // Taken before the suffix is consumed, so that Float can insist on a conversion that
            // uses up the whole text.
            FToken.Text = FText.substr(start, FPos - start);
            // Setting bit 0x20 accepts either case. The suffix has to stand alone: in "5sec" a
            // letter follows the s, so it is not taken and the number ends up malformed.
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
                // from_chars reads the minus sign itself, so -9223372036854775808 is accepted
                // although its magnitude would not fit.
                auto [end, ec] = std::from_chars(first, FText.data() + FPos, FToken.Integer);
                if (ec != std::errc()) Fail("integer out of range: " + FToken.Text);
            }
        }
        if (IsLetter(At(FPos)) || IsDigit(At(FPos)) || At(FPos) == '.')
            Fail("malformed number: " + FText.substr(start, FPos + 1 - start));
    }

    // Joins quoted runs and '#' codes that touch, without a blank between them:
    // 'Hello'#13#10'world' is one token of 12 characters. It returns at the first character that
    // starts neither.
    void String() {
        FToken.Type = TToken::tString;
        for (;;) {
            if (At(FPos) == '\'' && More()) {
                ++FPos;
                for (;;) {
                    if (!More() || At(FPos) == '\r' || At(FPos) == '\n')
                        Fail("unterminated string");
                    if (At(FPos) == '\'') {
                        ++FPos;
                        // Two quotes in a row stand for one apostrophe and the run goes on, so
                        // 'it''s' holds four characters. A single quote closes the run, and the
                        // outer loop looks for another piece.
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
                const bool hex = At(FPos) == '$';
                if (hex) ++FPos;
                for (; hex ? IsHexDigit(At(FPos)) : IsDigit(At(FPos)); ++FPos, ++digits) {
                    code = code * (hex ? 16 : 10) + static_cast<std::uint64_t>(HexValue(At(FPos)));
                    // Tested after each digit, so that a long row of digits is stopped well before
                    // code could overflow.
                    if (code > kMaxCodePoint) Fail("character code out of range");
                }
                if (digits == 0) Fail("'#' without a character code");
                FToken.Chars += static_cast<char32_t>(code);
            } else {
                return;
            }
        }
    }

    // Takes one character and moves FPos past it. With FUtf8 set the bytes C3 A9 give the single
    // code 0xE9; without it they give two, 0xC3 and 0xA9.
    char32_t QuotedChar() {
        const unsigned char b = At(FPos);
        if (FUtf8 && b >= 0x80) {
            const int length = (b & 0xE0) == 0xC0   ? 2
                               : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4
                                                    : 1;
            // Clipped to the end of the text. A sequence cut short there fails the comparison of n
            // with length below, and its first byte is returned alone.
            const std::size_t n =
                std::min<std::size_t>(static_cast<std::size_t>(length), FText.size() - FPos);
            const std::u32string decoded = Utf8ToCodePoints(FText.substr(FPos, n));
            // A byte that does not start a UTF-8 sequence stands for itself.
            if (decoded.size() == 1 && n == static_cast<std::size_t>(length)) {
                FPos += n;
                return decoded[0];
            }
        }
        ++FPos;
        return b;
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
        std::string s = FToken.Text;
        Next();
        return s;
    }
    std::int64_t ExpectInteger(const char* what) {
        if (FToken.Type != TToken::tInteger)
            Fail(std::string("expected an integer for ") + what + ", found " + Describe());
        const std::int64_t v = FToken.Integer;
        Next();
        return v;
    }

    TFormObject Object(int depth) {
        // Bounds the recursion, and with it the stack that a deeply nested text can use up.
        if (depth > MaxFormNesting) Fail("objects nested too deeply");
        TFormObject obj;
        obj.Position = {EFormFileError::wLine, FToken.Line};
        if (IsKeyword("inherited"))
            obj.Inherited = true;
        else if (IsKeyword("inline"))
            obj.Inline = true;
        else if (!IsKeyword("object"))
            Fail("expected 'object', 'inherited' or 'inline', found " + Describe());
        Next();
        // The first name is the class unless a colon follows: "object TPanel" leaves Name empty,
        // "object Panel1: TPanel" fills both.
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
            obj.HasChildPos = true;
            obj.ChildPos = ExpectInteger("the child position");
            Expect(']');
        }
        // Properties come before children: once a child has been read, anything but 'end' goes to
        // Object, which refuses a property. The end of the text cannot keep either loop going, as
        // Property and Object both fail on tEnd.
        while (!IsKeyword("end") && !AtObjectStart())
            obj.Properties.push_back(Property(depth));
        while (!IsKeyword("end"))
            obj.Children.push_back(Object(depth + 1));
        Next();
        return obj;
    }

    TFormProperty Property(int depth) {
        TFormProperty p;
        p.Position = {EFormFileError::wLine, FToken.Line};
        if (FToken.Type != TToken::tIdent)
            Fail("expected a property name or 'end', found " + Describe());
        p.Name = ExpectIdent("a property name");
        Expect('=');
        p.Value = Value(depth);
        return p;
    }

    // depth counts enclosing objects, lists and collections together, so MaxFormNesting limits
    // their mixture and not each kind by itself.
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
            std::u32string chars = FToken.Chars;
            Next();
            // The pieces may stand on different lines. They are gathered before the string kind is
            // chosen, so a single wide character in the last piece makes the whole string wide.
            while (IsSymbol('+')) {
                Next();
                if (FToken.Type != TToken::tString)
                    Fail("expected a string after '+', found " + Describe());
                chars += FToken.Chars;
                Next();
            }
            return StringOfCodePoints(chars);
        }
        case TToken::tIdent:
            if (IsKeyword("true") || IsKeyword("false"))
                v = TFormValue::OfBoolean(IsKeyword("true"));
            else if (IsKeyword("nil"))
                v = TFormValue::OfNil();
            else
                v = TFormValue::OfIdent(FToken.Text);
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
            // Has to run while FToken is still the '{', with FPos just behind it. A call to Next
            // in between would take the hex digits for numbers or names.
            v.Bytes = HexData();
            Next();
            return v;
        }
        if (symbol == '(' || symbol == '<') {
            if (depth >= MaxFormNesting) Fail("values nested too deeply");
            Next();
            if (symbol == '(') {
                v.Kind = TFormValueKind::List;
                // Items have no separator: ('a' 'b') holds two strings, ('a' + 'b') one. Running
                // into the end of the text makes Value fail, which ends the loop.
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

    // Converts the current token without advancing; Value calls Next afterwards. A conversion that
    // is out of range, such as 1e50s for a Single, fails with the number as written.
    TFormValue Float() {
        TFormValue v;
        const std::string& text = FToken.Text;
        const char* first = text.data();
        const char* last = first + text.size();
        bool ok = false;
        switch (FToken.Suffix) {
        case 's': {
            v.Kind = TFormValueKind::Single;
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
            ok = ParseCurrency(text, v.Integer);
            break;
        default: {
            // strtold rounds correctly to the x87 type and keeps denormals.
            char* end = nullptr;
            const long double value = std::strtold(first, &end);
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
        // Kept so that a missing '}' is reported where the block opened and not at the end of the
        // text.
        const std::size_t startLine = FLine;
        std::vector<std::uint8_t> bytes;
        int pending = -1;
        for (;;) {
            SkipBlanks();
            if (!More()) FailAt(startLine, "unterminated binary data: no '}'");
            const unsigned char c = At(FPos);
            if (c == '}') break;
            if (!IsHexDigit(c))
                FailAt(FLine, "invalid character " + CharName(c) + " in binary data");
            // pending holds the upper half of a byte, or -1 between bytes. Blanks are skipped
            // before each digit, so the two halves may even stand on different lines.
            if (pending < 0) {
                pending = HexValue(c);
            } else {
                bytes.push_back(static_cast<std::uint8_t>((pending << 4) | HexValue(c)));
                pending = -1;
            }
            ++FPos;
        }
        if (pending >= 0) FailAt(FLine, "odd number of hex digits in binary data");
        ++FPos;
        return bytes;
    }

    const std::string& FText;
    const std::string& FFileName;
    std::size_t FPos = 0;
    std::size_t FLine = 1;
    bool FUtf8 = false;
    TToken FToken;
};

// Appends to Out as it goes. After a refusal Out holds a partial form, which WriteTextForm never
// hands out because the exception passes through it.
class TTextWriter {
public:
    std::string Out;

    void Object(const TFormObject& obj, std::size_t indent) {
        Indent(indent);
        // If both flags are set, Inline wins, as the keyword can express just one of them.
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

private:
    [[noreturn]] static void Refuse(const std::string& reason) {
        throw EFormFileError("", EFormFileError::wNone, 0, reason);
    }

    void Indent(std::size_t n) { Out.append(n, ' '); }

    void Name(const std::string& name, bool dotted, const char* what) {
        if (!IsIdent(name, dotted))
            Refuse(std::string(what) + " '" + name + "' is not an identifier");
        Out += name;
    }

    void Property(const TFormProperty& p, std::size_t indent) {
        Indent(indent);
        Name(p.Name, true, "property name");
        // A long string starts on a line of its own, two columns deeper than its name, so that its
        // pieces line up. Other values follow the equals sign.
        if (p.Value.IsString() && p.Value.StringCodePoints().size() > kStringPiece) {
            Out += " =";
            Out += kNewLine;
            Indent(indent + 2);
            LongString(p.Value.StringCodePoints(), indent + 2);
        } else {
            Out += " = ";
            Value(p.Value, indent, p.Name);
        }
        Out += kNewLine;
    }

    // The pieces of a long string, the first on the current line.
    void LongString(const std::u32string& chars, std::size_t indent) {
        // For 130 characters at takes 0, 64 and 128, giving pieces of 64, 64 and 2. The " +" goes
        // before each piece but the first, so none trails the last.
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
        // An empty string still needs its pair of quotes, or the reader would find no value after
        // the equals sign.
        if (from == to) {
            Out += "''";
            return;
        }
        bool open = false;
        for (std::size_t i = from; i < to; ++i) {
            const char32_t c = chars[i];
            const bool printable = c >= 0x20 && c < 0x7F;
            // A quote is written whenever the text passes between printable and '#' characters. It
            // also keeps a code apart from a digit behind it: code 13 followed by the character 1
            // becomes #13'1'.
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

    void Value(const TFormValue& v, std::size_t indent, const std::string& property) {
        switch (v.Kind) {
        case TFormValueKind::Integer:
            Out += std::to_string(v.Integer);
            return;
        case TFormValueKind::Extended:
            if (!v.Extended.IsFinite()) NotFinite(property);
            Float(v.Extended.ToLongDouble());
            return;
        case TFormValueKind::Single:
            if (!std::isfinite(v.Single)) NotFinite(property);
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
            const std::u32string chars = v.StringCodePoints();
            if (chars.size() > kStringPiece)
                LongString(chars, indent);
            else
                Quoted(chars, 0, chars.size());
            return;
        }
        case TFormValueKind::Ident:
            // The reader tests for these words before it makes an identifier, so such a value
            // would come back as a Boolean or Nil.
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
            Out += '(';
            // Each item gets its own line, and the closing bracket follows the last one directly.
            // An empty list is "()".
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
                for (const TFormProperty& p : item.Properties)
                    Property(p, indent + 4);
                Indent(indent + 2);
                Out += "end";
            }
            Out += '>';
            return;
        }
    }

    // The text form has no number for these; a word such as inf would read back as an identifier.
    [[noreturn]] static void NotFinite(const std::string& property) {
        Refuse("value of " + property + " is not a finite number and has no text form");
    }

    // The shortest text that reads back to the same value, with a '.' or an exponent so that it
    // reads as a float.
    template <typename T> void Float(T value) {
        // to_chars without a precision gives the shortest exact text. "5" becomes "5.0" because a
        // bare 5 would read as an integer, and "1e+20" becomes "1E20".
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, ec == std::errc() ? end : buffer);
        const std::size_t e = text.find('e');
        if (e != std::string::npos) {
            text[e] = 'E';
            if (text[e + 1] == '+') text.erase(e + 1, 1);
        } else if (text.find('.') == std::string::npos) {
            text += ".0";
        }
        Out += text;
    }

    void Currency(std::int64_t units) {
        std::uint64_t magnitude = static_cast<std::uint64_t>(units);
        // Negating in unsigned arithmetic also works for the lowest int64, which has no positive
        // counterpart.
        if (units < 0) {
            Out += '-';
            magnitude = 0 - magnitude;
        }
        std::string fraction = std::to_string(magnitude % 10000);
        // Leading zeros restore the place value and trailing ones are cut down to one digit: 50
        // units give "50", "0050", then "005", written as 0.005c, while 10000 units give 1.0c.
        fraction.insert(0, 4 - fraction.size(), '0');
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        Out += std::to_string(magnitude / 10000) + "." + fraction + "c";
    }

    void Binary(const std::vector<std::uint8_t>& bytes, std::size_t indent) {
        static const char kHex[] = "0123456789ABCDEF";
        Out += '{';
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // A new line opens before bytes 0, 32, 64 and so on, so empty data comes out as "{}"
            // on the current line.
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

TFormObject ReadTextForm(const std::string& text, const std::string& fileName) {
    return TTextReader(text, fileName).Form();
}

std::string WriteTextForm(const TFormObject& root) {
    TTextWriter writer;
    writer.Object(root, 0);
    // Out is a member and not a local variable, so a plain return would copy it; the move avoids
    // that.
    return std::move(writer.Out);
}
