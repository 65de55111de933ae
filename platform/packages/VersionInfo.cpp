// SPDX-License-Identifier: MIT
#include "platform/packages/VersionInfo.h"

#include <functional>

namespace {

// Turns a TVersionInfo into the bytes of a version resource and back. Encoding nests WriteBlock
// calls through callbacks, so that children are appended to the same writer before their parent's
// length is patched in. Decoding walks the same tree with one reader: ReadBlock checks a header
// against its parent's end and leaves the reader at the first child, MoreChildren decides whether
// another sibling follows, and the loops in DecodeVersionInfo fill the tables and translations.
// Both directions share the order of the fixed fields, which has to change in both together.
constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;
// Thirteen 32-bit fields: 13 * 4 = 52.
constexpr std::size_t kFixedInfoSize = 52;

// valueLength is what the header states, in characters for text and in bytes for binary, so it can
// differ from value.size(). With one pair, the Translation block takes 6 bytes of header and 24 of
// key, is padded from 30 to 32, and ends with a 4-byte value: length 36.
void WriteBlock(TByteWriter& w, std::string_view key, std::uint16_t type, std::uint16_t valueLength,
                std::span<const std::uint8_t> value,
                const std::function<void()>& children = nullptr) {
    w.Align(4);
    // Taken after the alignment, so padding before a block counts towards its parent's length and
    // not its own.
    const std::size_t start = w.Out.size();
    w.U16(0); // length, patched below
    w.U16(valueLength);
    w.U16(type);
    for (char16_t c : Utf8ToUtf16(key))
        w.U16(c);
    w.U16(0);
    w.Align(4);
    w.Bytes(value);
    if (children) children();
    w.PatchU16(start, static_cast<std::uint16_t>(w.Out.size() - start));
}

void WriteText(TByteWriter& w, std::string_view key, std::string_view text) {
    TByteWriter value;
    const std::u16string chars = Utf8ToUtf16(text);
    for (char16_t c : chars)
        value.U16(c);
    value.U16(0);
    // The text "1.0" gives a value length of 4, the zero included, and 8 bytes of value.
    WriteBlock(w, key, kText, static_cast<std::uint16_t>(chars.size() + 1), value.Out);
}

std::uint32_t High(const std::array<std::uint16_t, 4>& v) {
    return static_cast<std::uint32_t>(v[0]) << 16 | v[1];
}
std::uint32_t Low(const std::array<std::uint16_t, 4>& v) {
    return static_cast<std::uint32_t>(v[2]) << 16 | v[3];
}
std::array<std::uint16_t, 4> Split(std::uint32_t ms, std::uint32_t ls) {
    return {static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms),
            static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls)};
}

struct TBlock {
    std::size_t Start, End; // End excludes trailing padding
    std::uint16_t ValueLength, Type;
    std::string Key;
    // ValueBytes is in bytes for either type, while ValueLength counts characters in a text block.
    std::size_t ValueStart, ValueBytes;
    std::size_t ChildrenStart;
};

// Reads one block header and positions the reader at its first child.
TBlock ReadBlock(TByteReader& r, std::size_t limit) {
    r.Align(4);
    TBlock b{};
    b.Start = r.Pos();
    const std::uint16_t length = r.U16("version block length");
    // 6 is the size of the three 16-bit header words, the least a block can have; limit is the
    // parent's end, so no child reaches out of its parent.
    if (length < 6 || b.Start + length > limit)
        r.FailAt(b.Start,
                 "version block length " + std::to_string(length) + " does not fit its parent");
    b.End = b.Start + length;
    b.ValueLength = r.U16("version value length");
    b.Type = r.U16("version block type");
    if (b.Type != kBinary && b.Type != kText) r.FailAt(b.Start + 4, "unknown version block type");
    std::u16string key;
    for (;;) {
        // Tested before each character, so a key without its zero stops at the block's end instead
        // of running into the next block.
        if (r.Pos() + 2 > b.End) r.FailAt(b.Start, "version block key runs past the block");
        const char16_t c = r.U16("version block key");
        if (c == 0) break;
        key.push_back(c);
    }
    b.Key = Utf16ToUtf8(key);
    r.Align(4);
    b.ValueStart = r.Pos();
    b.ValueBytes = b.Type == kText ? 2u * b.ValueLength : b.ValueLength;
    // The first test also keeps the subtraction in the second from wrapping below zero.
    if (b.ValueStart > b.End || b.ValueBytes > b.End - b.ValueStart)
        r.FailAt(b.Start + 2, "value of version block " + b.Key + " runs past the block");
    r.Seek(b.ValueStart + b.ValueBytes, "version value");
    b.ChildrenStart = r.Pos();
    return b;
}

bool MoreChildren(TByteReader& r, const TBlock& parent) {
    // The last child may end short of a multiple of four: with parent.End at 94 the reader moves
    // on to 96 and the caller's loop ends.
    r.Align(4);
    return r.Pos() < parent.End;
}

std::string ReadText(TByteReader& r, const TBlock& b) {
    r.Seek(b.ValueStart, "version text");
    std::u16string text;
    // Stops at the zero or after ValueLength characters, so a text stored without its zero is read
    // too.
    for (std::size_t i = 0; i < b.ValueLength; ++i) {
        const char16_t c = r.U16("version text");
        if (c == 0) break;
        text.push_back(c);
    }
    // Whatever follows the text in the block is passed over, so the caller's loop finds the next
    // sibling.
    r.Seek(b.End, "version block end");
    return Utf16ToUtf8(text);
}

} // namespace

std::string VersionString(const std::array<std::uint16_t, 4>& v) {
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
           std::to_string(v[3]);
}

TBytes EncodeVersionInfo(const TVersionInfo& info) {
    TByteWriter fixed;
    for (std::uint32_t v : {kFixedFileInfoSignature, info.StructVersion, High(info.FileVersion),
                            Low(info.FileVersion), High(info.ProductVersion),
                            Low(info.ProductVersion), info.FlagsMask, info.Flags, info.OS,
                            info.FileType, info.FileSubtype, info.FileDateMS, info.FileDateLS})
        fixed.U32(v);
    TByteWriter w;
    WriteBlock(w, "VS_VERSION_INFO", kBinary, kFixedInfoSize, fixed.Out, [&] {
        // An empty list writes no block at all, and decoding then leaves that list empty.
        if (!info.StringTables.empty()) {
            WriteBlock(w, "StringFileInfo", kText, 0, {}, [&] {
                for (const auto& table : info.StringTables)
                    WriteBlock(w, table.Key, kText, 0, {}, [&] {
                        for (const auto& [key, value] : table.Strings)
                            WriteText(w, key, value);
                    });
            });
        }
        if (!info.Translations.empty()) {
            WriteBlock(w, "VarFileInfo", kText, 0, {}, [&] {
                TByteWriter list;
                for (const auto& [language, codePage] : info.Translations) {
                    list.U16(language);
                    list.U16(codePage);
                }
                WriteBlock(w, "Translation", kBinary, static_cast<std::uint16_t>(list.Out.size()),
                           list.Out);
            });
        }
    });
    return w.Out;
}

TVersionInfo DecodeVersionInfo(std::span<const std::uint8_t> bytes, const std::string& file,
                               std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    TVersionInfo info;
    const TBlock root = ReadBlock(r, bytes.size());
    // Offsets in errors point at the field at fault: Start + 2 is the value length, Start + 4 the
    // type, Start + 6 the key.
    if (root.Key != "VS_VERSION_INFO") r.FailAt(root.Start + 6, "not a version block");
    if (root.ValueBytes != kFixedInfoSize)
        r.FailAt(root.Start + 2, "fixed file information has " + std::to_string(root.ValueBytes) +
                                     " bytes, expected 52");
    r.Seek(root.ValueStart, "fixed file information");
    if (r.U32("signature") != kFixedFileInfoSignature)
        r.FailAt(root.ValueStart, "fixed file information has a wrong signature");
    info.StructVersion = r.U32("structure version");
    const std::uint32_t fileMS = r.U32("file version"), fileLS = r.U32("file version");
    const std::uint32_t productMS = r.U32("product version"), productLS = r.U32("product version");
    info.FileVersion = Split(fileMS, fileLS);
    info.ProductVersion = Split(productMS, productLS);
    info.FlagsMask = r.U32("flags mask");
    info.Flags = r.U32("flags");
    info.OS = r.U32("operating system");
    info.FileType = r.U32("file type");
    info.FileSubtype = r.U32("file subtype");
    info.FileDateMS = r.U32("file date");
    info.FileDateLS = r.U32("file date");
    // The thirteen reads above took all 52 bytes of the value, so the reader now stands where the
    // root's children begin.
    while (MoreChildren(r, root)) {
        const TBlock group = ReadBlock(r, root.End);
        if (group.Key == "StringFileInfo") {
            while (MoreChildren(r, group)) {
                const TBlock table = ReadBlock(r, group.End);
                TVersionStringTable t;
                t.Key = table.Key;
                while (MoreChildren(r, table)) {
                    const TBlock s = ReadBlock(r, table.End);
                    if (s.Type != kText) r.FailAt(s.Start + 4, "version string is not text");
                    t.Strings.emplace_back(s.Key, ReadText(r, s));
                }
                info.StringTables.push_back(std::move(t));
            }
        } else if (group.Key == "VarFileInfo") {
            while (MoreChildren(r, group)) {
                const TBlock var = ReadBlock(r, group.End);
                if (var.Key == "Translation") {
                    if (var.ValueBytes % 4 != 0)
                        r.FailAt(var.Start + 2, "translation list is not a list of pairs");
                    r.Seek(var.ValueStart, "translation list");
                    for (std::size_t i = 0; i < var.ValueBytes / 4; ++i) {
                        // Read into a local first: the order in which function arguments are
                        // evaluated is not fixed, and two reads in one call could swap the pair.
                        const std::uint16_t language = r.U16("translation");
                        info.Translations.emplace_back(language, r.U16("translation"));
                    }
                }
                // Passes over a variable with another key, whereas an unknown group below is an
                // error.
                r.Seek(var.End, "version block end");
            }
        } else {
            r.FailAt(group.Start + 6, "unknown version block " + group.Key);
        }
        r.Seek(group.End, "version block end");
    }
    return info;
}
