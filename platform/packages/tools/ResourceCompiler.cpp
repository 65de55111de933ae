// SPDX-License-Identifier: MIT
// zarn_rescomp SCRIPT OUT.res [DEPFILE]: compiles a resource script into a RES file.
//
// A script is a list of resources, each a header line and the lines of its content:
//   resource TYPE NAME LANGUAGE FORM
// TYPE is RCDATA, BITMAP, GROUP_ICON, VERSION or a number; NAME a name or a number; LANGUAGE
// "neutral" or a number. FORM says what the content lines are:
//   data         u8|u16|u32 NUMBER...; pstr "text" (one-byte length); utf16z "text"
//   packageinfo  flags N; requires NAME; contains NAME UNITFLAGS
//   bitmap       grid FILE (a 4-bit bitmap in the standard palette)
//   icon         grid FILE; ordinal N (one 4-bit image under ICON #N, the group under NAME)
//   version      fileversion|productversion A.B.C.D; flagsmask|flags|os|filetype|filesubtype N;
//                stringtable KEY; string KEY "value"; translation LANGUAGE CODEPAGE
// "include FILE" reads the lines of another script in its place. Lines starting with # are
// comments; files are named relative to the script that names them.
#include "platform/files/ReadFile.h"
#include "platform/files/SaveFile.h"
#include "platform/packages/DeviceBitmap.h"
#include "platform/packages/PackageInfo.h"
#include "platform/packages/ResourceFile.h"
#include "platform/packages/VersionInfo.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Compiles a resource script from text to a RES file. ReadLines splits the script and its includes
// into a flat list of TLine, Compile groups that list into a header and the content lines after
// it, and TCompiler turns each group into one entry, or two for an icon. The entries are collected
// in script order and written out once the last group is done. Script errors are thrown as
// TScriptError with a file and mostly a line, and main reports them and removes the output.
struct TLine {
    int Number;
    std::vector<std::string> Words;
    std::string File;
};

struct TScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The main script's name, set by Compile before anything is read. It stands in for the file of a
// TLine that has none, and PackageInfo passes it on for the messages of its check.
std::string gScript;

[[noreturn]] void Fail(const TLine& line, const std::string& reason) {
    throw TScriptError((line.File.empty() ? gScript : line.File) + ":" +
                       std::to_string(line.Number) + ": " + reason);
}

// Quoted text becomes one word led by a quote mark, blanks included. A backslash takes the next
// character as it is, so \" puts a quote into the text and \n is just the letter n.
std::vector<std::string> Split(const std::string& text, int number) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
        } else if (text[i] == '"') {
            std::string word;
            for (++i;; ++i) {
                if (i >= text.size()) Fail({number, {}, {}}, "unterminated string");
                if (text[i] == '"') break;
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                word.push_back(text[i]);
            }
            ++i;
            words.push_back('"' + word); // the quote marks a string, even an empty one
        } else {
            const std::size_t end = text.find_first_of(" \t\r", i);
            // With no blank left, end is npos, and substr cuts the huge count down to what
            // remains.
            words.push_back(text.substr(i, end - i));
            i = end == std::string::npos ? text.size() : end;
        }
    }
    return words;
}

std::uint64_t Number(const TLine& line, const std::string& word, std::uint64_t max) {
    std::size_t used = 0;
    std::uint64_t v = 0;
    try {
        // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8 and 10 is ten.
        v = std::stoull(word, &used, 0);
    } catch (const std::exception&) {
        Fail(line, "'" + word + "' is not a number");
    }
    // stoull stops quietly at the first character it cannot use, so 12ab would pass as 12 without
    // this.
    if (used != word.size()) Fail(line, "'" + word + "' is not a number");
    if (v > max) Fail(line, word + " is too large");
    return v;
}

std::string Text(const TLine& line, std::size_t index) {
    // The leading quote left by Split tells a string from a bare word; it is cut off below, so an
    // empty string comes back empty.
    if (index >= line.Words.size() || line.Words[index].empty() || line.Words[index][0] != '"')
        Fail(line, "expected a quoted string");
    return line.Words[index].substr(1);
}

// n counts the keyword too: a pstr line with its one text is checked with n = 2.
void Arity(const TLine& line, std::size_t n) {
    if (line.Words.size() != n)
        Fail(line, "'" + line.Words[0] + "' takes " + std::to_string(n - 1) + " argument(s)");
}

TResourceId Id(const TLine& line, const std::string& word, bool isType) {
    static const std::map<std::string, std::uint16_t> types = {
        {"BITMAP", RT_BITMAP},         {"ICON", RT_ICON},       {"RCDATA", RT_RCDATA},
        {"GROUP_ICON", RT_GROUP_ICON}, {"VERSION", RT_VERSION},
    };
    // Type words are matched in exact case and for the type alone: a resource named BITMAP keeps
    // that as its name.
    if (isType)
        if (auto t = types.find(word); t != types.end()) return TResourceId::Of(t->second);
    // A leading digit makes the word a number, and then all of it must be one: 3D is refused
    // rather than taken as a name.
    if (!word.empty() && word[0] >= '0' && word[0] <= '9')
        return TResourceId::Of(static_cast<std::uint16_t>(Number(line, word, 0xFFFF)));
    return TResourceId::Of(word);
}

std::array<std::uint16_t, 4> Version(const TLine& line, const std::string& word) {
    std::array<std::uint16_t, 4> v{};
    std::stringstream in(word);
    std::string part;
    std::size_t i = 0;
    while (std::getline(in, part, '.')) {
        // Tested before the store, so a fifth part cannot write past the array; 1.2.3 leaves i at
        // 3 and is refused after the loop.
        if (i == 4) Fail(line, "a version has four parts");
        v[i++] = static_cast<std::uint16_t>(Number(line, part, 0xFFFF));
    }
    if (i != 4) Fail(line, "a version has four parts");
    return v;
}

std::string ReadText(const std::filesystem::path& path) {
    const TBytes bytes = ReadWholeFile(path.string(), MaxInputFileBytes);
    return std::string(bytes.begin(), bytes.end());
}

class TCompiler {
public:
    void Resource(const TLine& header, const std::vector<TLine>& body) {
        if (header.Words.size() != 5) Fail(header, "expected 'resource TYPE NAME LANGUAGE FORM'");
        TResourceEntry e;
        e.Type = Id(header, header.Words[1], true);
        e.Name = Id(header, header.Words[2], false);
        e.LanguageId = header.Words[3] == "neutral"
                           ? LANG_NEUTRAL
                           : static_cast<std::uint16_t>(Number(header, header.Words[3], 0xFFFF));
        const std::string& form = header.Words[4];
        if (form == "data")
            e.Data = Data(body);
        else if (form == "packageinfo")
            e.Data = PackageInfo(body);
        else if (form == "bitmap")
            e.Data = Bitmap(header, body);
        else if (form == "version")
            e.Data = VersionBlock(body);
        else if (form == "icon")
            return Icon(header, body, e);
        else
            Fail(header, "unknown form '" + form + "'");
        // An icon has returned above without reaching this line, since Icon adds its two entries
        // itself.
        FEntries.push_back(std::move(e));
    }

    const std::vector<TResourceEntry>& Entries() const { return FEntries; }
    const std::vector<std::string>& Inputs() const { return FInputs; }

private:
    TBytes Data(const std::vector<TLine>& body) {
        TByteWriter w;
        // ReadLines drops lines without words, so Words[0] exists here and in the other forms'
        // loops.
        for (const TLine& line : body) {
            const std::string& op = line.Words[0];
            if (op == "u8" || op == "u16" || op == "u32") {
                // The limit follows the width, so the narrowing casts below lose nothing: u8 256
                // is refused.
                const std::uint64_t max = op == "u8" ? 0xFF : op == "u16" ? 0xFFFF : 0xFFFFFFFF;
                for (std::size_t i = 1; i < line.Words.size(); ++i) {
                    const std::uint64_t v = Number(line, line.Words[i], max);
                    if (op == "u8")
                        w.U8(static_cast<std::uint8_t>(v));
                    else if (op == "u16")
                        w.U16(static_cast<std::uint16_t>(v));
                    else
                        w.U32(static_cast<std::uint32_t>(v));
                }
            } else if (op == "pstr") {
                Arity(line, 2);
                const std::string s = Text(line, 1);
                // The count is of UTF-8 bytes, not characters: 128 two-byte letters make 256 and
                // are refused.
                if (s.size() > 255) Fail(line, "a short string has at most 255 bytes");
                w.U8(static_cast<std::uint8_t>(s.size()));
                for (char c : s)
                    w.U8(static_cast<std::uint8_t>(c));
            } else if (op == "utf16z") {
                Arity(line, 2);
                w.Bytes(EncodeDescription(Text(line, 1)));
            } else {
                Fail(line, "unknown data item '" + op + "'");
            }
        }
        return w.Out;
    }

    TBytes PackageInfo(const std::vector<TLine>& body) {
        // Repeated requires and contains lines add up in script order, while a later flags line
        // replaces an earlier one.
        TPackageInfo info;
        for (const TLine& line : body) {
            const std::string& op = line.Words[0];
            if (op == "flags") {
                Arity(line, 2);
                info.Flags = static_cast<std::uint32_t>(Number(line, line.Words[1], 0xFFFFFFFF));
            } else if (op == "requires") {
                Arity(line, 2);
                info.Requires.push_back(line.Words[1]);
            } else if (op == "contains") {
                Arity(line, 3);
                info.Contains.push_back(
                    {line.Words[1], static_cast<std::uint8_t>(Number(line, line.Words[2], 0xFF))});
            } else {
                Fail(line, "unknown package information item '" + op + "'");
            }
        }
        TBytes bytes = EncodePackageInfo(info);
        DecodePackageInfo(bytes, gScript, 0); // refuses names the layout cannot carry
        return bytes;
    }

    TPixelGrid Grid(const TLine& line) {
        Arity(line, 2);
        // A grid named eye.txt in art/app.rc is read from art/eye.txt; an absolute path stands as
        // it is.
        const std::filesystem::path path =
            std::filesystem::path(line.File).parent_path() / line.Words[1];
        // Kept for the dependency file, which names the grids as well as the scripts.
        FInputs.push_back(path.string());
        return ParsePixelGrid(ReadText(path), path.string());
    }

    TBytes Bitmap(const TLine& header, const std::vector<TLine>& body) {
        if (body.size() != 1 || body[0].Words[0] != "grid") Fail(header, "expected 'grid FILE'");
        const TPixelGrid grid = Grid(body[0]);
        return EncodeBitmap4(grid, body[0].Words[1]);
    }

    // group arrives by value with type, name and language filled in by Resource. The image becomes
    // an entry of its own under the script's ordinal, and entry.Id carries that ordinal so that
    // the group leads to it.
    void Icon(const TLine& header, const std::vector<TLine>& body, TResourceEntry group) {
        std::optional<TPixelGrid> grid;
        std::uint16_t ordinal = 0;
        for (const TLine& line : body) {
            if (line.Words[0] == "grid") {
                grid = Grid(line);
            } else if (line.Words[0] == "ordinal") {
                Arity(line, 2);
                ordinal = static_cast<std::uint16_t>(Number(line, line.Words[1], 0xFFFF));
            } else {
                Fail(line, "unknown icon item '" + line.Words[0] + "'");
            }
        }
        // Checked after the loop, so the two lines may come in either order; 0 stands for an
        // ordinal not given and so cannot be chosen as one.
        if (!grid || ordinal == 0) Fail(header, "an icon needs 'grid FILE' and 'ordinal N'");
        // Width and height go into one byte each in the group entry.
        if (grid->Width > 255 || grid->Height > 255) Fail(header, "icon is too large");
        if (group.Type != TResourceId::Of(RT_GROUP_ICON)) Fail(header, "an icon is a GROUP_ICON");
        TResourceEntry image;
        image.Type = TResourceId::Of(RT_ICON);
        image.Name = TResourceId::Of(ordinal);
        image.LanguageId = group.LanguageId;
        image.MemoryFlags = 0x1010; // moveable, discardable: loaded through its group
        image.Data = EncodeIconImage4(*grid);
        TIconGroupEntry entry;
        entry.Width = static_cast<std::uint8_t>(grid->Width);
        entry.Height = static_cast<std::uint8_t>(grid->Height);
        // Four bits a pixel give 2^4 = 16 colours.
        entry.ColorCount = 16;
        entry.BitCount = 4;
        entry.BytesInRes = static_cast<std::uint32_t>(image.Data.size());
        entry.Id = ordinal;
        group.MemoryFlags = 0x1030;
        group.Data = EncodeIconGroup({entry});
        FEntries.push_back(std::move(image));
        FEntries.push_back(std::move(group));
    }

    TBytes VersionBlock(const std::vector<TLine>& body) {
        TVersionInfo v;
        // The map points into v, so v must stay in place while lines are read; another plain
        // 32-bit field needs an entry here and no further branch.
        const std::map<std::string, std::uint32_t*> numbers = {
            {"flagsmask", &v.FlagsMask},
            {"flags", &v.Flags},
            {"os", &v.OS},
            {"filetype", &v.FileType},
            {"filesubtype", &v.FileSubtype},
        };
        for (const TLine& line : body) {
            const std::string& op = line.Words[0];
            if (op == "fileversion" || op == "productversion") {
                Arity(line, 2);
                (op == "fileversion" ? v.FileVersion : v.ProductVersion) =
                    Version(line, line.Words[1]);
            } else if (auto n = numbers.find(op); n != numbers.end()) {
                Arity(line, 2);
                *n->second = static_cast<std::uint32_t>(Number(line, line.Words[1], 0xFFFFFFFF));
            } else if (op == "stringtable") {
                Arity(line, 2);
                v.StringTables.push_back({line.Words[1], {}});
            } else if (op == "string") {
                Arity(line, 3);
                // Strings join the table opened last, so the stringtable line must come before
                // them; back() on an empty list would be undefined.
                if (v.StringTables.empty()) Fail(line, "a string needs a stringtable first");
                v.StringTables.back().Strings.emplace_back(line.Words[1], Text(line, 2));
            } else if (op == "translation") {
                Arity(line, 3);
                v.Translations.emplace_back(
                    static_cast<std::uint16_t>(Number(line, line.Words[1], 0xFFFF)),
                    static_cast<std::uint16_t>(Number(line, line.Words[2], 0xFFFF)));
            } else {
                Fail(line, "unknown version item '" + op + "'");
            }
        }
        return EncodeVersionInfo(v);
    }

    std::vector<TResourceEntry> FEntries;
    std::vector<std::string> FInputs;
};

// The script's lines with includes expanded, comments and blank lines dropped.
void ReadLines(const std::filesystem::path& file, int depth, std::vector<TLine>& out) {
    // The main script is at depth 0, so eight nested includes pass and a ninth fails, which also
    // ends a script that includes itself.
    if (depth > 8) throw TScriptError(file.string() + ": includes nest too deeply");
    std::istringstream in(ReadText(file));
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are dropped, so messages give the line's place
        // in its file.
        ++number;
        // A name or text that is not UTF-8 has no UTF-16 form to be written in.
        if (const std::size_t bad = FindInvalidUtf8(raw); bad != std::string::npos)
            Fail({number, {}, file.string()}, "column " + std::to_string(bad + 1) + ": not UTF-8");
        TLine line{number, Split(raw, number), file.string()};
        // Split gives no empty word, so the first character can be read once the list is known to
        // have a word.
        if (line.Words.empty() || line.Words[0][0] == '#') continue;
        if (line.Words[0] == "include") {
            Arity(line, 2);
            // Expanded in place: the included lines carry their own file and may continue the
            // content of a resource begun in the including script.
            ReadLines(file.parent_path() / line.Words[1], depth + 1, out);
            continue;
        }
        out.push_back(std::move(line));
    }
}

void Compile(const std::string& script, const std::string& out, const char* depfile) {
    gScript = script;
    std::vector<TLine> lines;
    ReadLines(script, 0, lines);
    TCompiler compiler;
    std::optional<TLine> header;
    std::vector<TLine> body;
    std::vector<std::string> inputs{script};
    // A resource is complete only when the next header or the end of the script is reached. Before
    // the first header there is nothing to compile, and the call does no more than clear.
    auto flush = [&] {
        if (header) compiler.Resource(*header, body);
        header.reset();
        body.clear();
    };
    for (const TLine& line : lines) {
        if (std::find(inputs.begin(), inputs.end(), line.File) == inputs.end())
            inputs.push_back(line.File);
        if (line.Words[0] == "resource") {
            // Has to come before the new header is stored, as it compiles the previous one with
            // its body.
            flush();
            header = line;
        } else {
            if (!header) Fail(line, "content before the first resource");
            body.push_back(line);
        }
    }
    // The last resource has no header after it to set this off.
    flush();
    if (compiler.Entries().empty()) throw TScriptError(script + ": no resources");

    // Reached only when all resources have compiled, so a script error writes no partial result.
    SaveFile(out, WriteResourceFile(compiler.Entries()));
    if (depfile) {
        inputs.insert(inputs.end(), compiler.Inputs().begin(), compiler.Inputs().end());
        // For out.res built from app.rc with the grid eye.txt the rule is "out.res: app.rc
        // eye.txt", with each input on a line of its own and a backslash joining the lines.
        std::string rule = out + ":";
        for (const auto& input : inputs)
            rule += " \\\n  " + input;
        rule += "\n";
        SaveFile(depfile,
                 std::span(reinterpret_cast<const std::uint8_t*>(rule.data()), rule.size()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: zarn_rescomp SCRIPT OUT.res [DEPFILE]\n");
        // A wrong call gives 2 and touches no file; a failed compile gives 1.
        return 2;
    }
    try {
        Compile(argv[1], argv[2], argc == 4 ? argv[3] : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarn_rescomp: %s\n", e.what());
        // The output of an earlier run goes too, so that a build does not take it for the result
        // of this script.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
