// SPDX-License-Identifier: MIT
#include "platform/packages/ResourceFile.h"

#include "platform/text/Utf8.h"

#include <cctype>

namespace {

constexpr std::uint32_t kFixedHeaderTail = 16; // DataVersion .. Characteristics
// A resource name longer than this is damage, not a name.
constexpr std::size_t kMaxNameChars = 256;

// Folds ASCII letters only, so names that differ in the case of an accented letter stay different.
char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

void WriteId(TByteWriter& w, const TResourceId& id) {
    if (id.IsOrdinal()) {
        w.U16(0xFFFF);
        w.U16(*id.Ordinal);
        return;
    }
    for (char16_t c : id.Name)
        w.U16(c);
    w.U16(0);
}

// Reads up to headerEnd, which the caller sets at the start of the fixed fields, so that a missing
// terminator cannot swallow them. The first unit decides the form: 0xFFFF means that an ordinal
// follows, anything else is already the first character of a name. Each later unit is checked
// against headerEnd before it is read.
TResourceId ReadId(TByteReader& r, std::size_t headerEnd, const char* what) {
    const std::size_t start = r.Pos();
    if (r.Pos() + 2 > headerEnd) r.Fail(std::string(what) + " runs past the header");
    const std::uint16_t first = r.U16(what);
    if (first == 0xFFFF) {
        if (r.Pos() + 2 > headerEnd) r.Fail(std::string(what) + " runs past the header");
        return TResourceId::Of(r.U16(what));
    }
    TResourceId id;
    for (std::uint16_t c = first; c != 0;) {
        // Tested before the append, so a name of exactly 256 characters passes and the 257th
        // fails.
        if (id.Name.size() == kMaxNameChars) r.FailAt(start, std::string(what) + " is too long");
        id.Name.push_back(static_cast<char16_t>(c));
        if (r.Pos() + 2 > headerEnd)
            r.FailAt(start, std::string(what) + " has no terminating zero within the header");
        c = r.U16(what);
    }
    if (id.Name.empty()) r.FailAt(start, std::string(what) + " is an empty name");
    return id;
}

} // namespace

TResourceId TResourceId::Of(std::string_view name) {
    return {std::nullopt, Utf8ToUtf16(name)};
}

std::string TResourceId::ToString() const {
// GCC 12 at -O3 sees an overlapping copy inside the inlined string concatenation: a known false
// positive of its overlap check on the standard library's own copies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    return IsOrdinal() ? "#" + std::to_string(*Ordinal) : Utf16ToUtf8(Name);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

bool operator==(const TResourceId& a, const TResourceId& b) {
    // With an ordinal on one side only, the other optional is empty and the comparison gives
    // false, so ordinal 16 never equals a name "16".
    if (a.IsOrdinal() || b.IsOrdinal()) return a.Ordinal == b.Ordinal;
    if (a.Name.size() != b.Name.size()) return false;
    for (std::size_t i = 0; i < a.Name.size(); ++i)
        if (Upper(a.Name[i]) != Upper(b.Name[i])) return false;
    return true;
}

TBytes WriteResourceFile(const std::vector<TResourceEntry>& entries) {
    TByteWriter w;
    // The empty entry that tells a 32-bit resource file from a 16-bit one.
    TResourceEntry marker;
    marker.Type = TResourceId::Of(0);
    marker.Name = TResourceId::Of(0);
    marker.MemoryFlags = 0;
    // Pointers let the marker go through the same loop as the real entries without copying their
    // data.
    std::vector<const TResourceEntry*> all{&marker};
    for (const auto& e : entries)
        all.push_back(&e);
    for (const TResourceEntry* e : all) {
        const std::size_t start = w.Out.size();
        w.U32(static_cast<std::uint32_t>(e->Data.size()));
        w.U32(0); // header size, patched below
        WriteId(w, e->Type);
        WriteId(w, e->Name);
        w.Align(4);
        w.U32(e->DataVersion);
        w.U16(e->MemoryFlags);
        w.U16(e->LanguageId);
        w.U32(e->Version);
        w.U32(e->Characteristics);
        // The header size counts from the entry's start, both size fields and the padding after
        // the name included, but not the data, so it is patched before the data goes out. An
        // ordinal type with the name "AB" gives 8 + 4 + 6 = 18, padded to 20, plus 16 fixed bytes:
        // 36.
        w.PatchU32(start + 4, static_cast<std::uint32_t>(w.Out.size() - start));
        w.Bytes(e->Data);
        w.Align(4);
    }
    return w.Out;
}

std::vector<TResourceEntry> ReadResourceFile(std::span<const std::uint8_t> bytes,
                                             const std::string& file, std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    std::vector<TResourceEntry> entries;
    bool first = true;
    while (!r.AtEnd()) {
        const std::size_t start = r.Pos();
        if (r.Remaining() < 8) r.Fail("truncated resource header");
        const std::uint32_t dataSize = r.U32("resource data size");
        const std::uint32_t headerSize = r.U32("resource header size");
        // The smallest header has two four-byte ids: 8 + 4 + 4 + 16 = 32. This test must come
        // first, because the subtractions of 8 and of the fixed tail below would wrap around for a
        // smaller size.
        if (headerSize < 8 + 4 + 4 + kFixedHeaderTail || headerSize % 4 != 0)
            r.FailAt(start + 4, "resource header size " + std::to_string(headerSize) +
                                    " is not a valid header size");
        if (headerSize - 8 > r.Remaining())
            r.FailAt(start + 4, "resource header runs past the end of the resources");
        const std::size_t headerEnd = start + headerSize;
        TResourceEntry e;
        e.Type = ReadId(r, headerEnd - kFixedHeaderTail, "resource type");
        e.Name = ReadId(r, headerEnd - kFixedHeaderTail, "resource name");
        r.Align(4);
        // The ids and their padding must end exactly where the fixed fields begin; otherwise the
        // fields below would be read from the wrong place.
        if (r.Pos() != headerEnd - kFixedHeaderTail)
            r.FailAt(start + 4, "resource header size does not match its type and name");
        e.DataVersion = r.U32("resource data version");
        e.MemoryFlags = r.U16("resource memory flags");
        e.LanguageId = r.U16("resource language");
        e.Version = r.U32("resource version");
        e.Characteristics = r.U32("resource characteristics");
        // Checked here rather than left to the read, so that the error can name the resource and
        // both sizes.
        if (dataSize > r.Remaining())
            r.FailAt(start, "resource " + e.Name.ToString() + " has " + std::to_string(dataSize) +
                                " bytes of data but only " + std::to_string(r.Remaining()) +
                                " remain");
        // Taken before the data is read, while the reader still stands on its first byte.
        e.DataOffset = r.FileOffset(r.Pos());
        const auto data = r.Bytes(dataSize, "resource data");
        e.Data.assign(data.begin(), data.end());
        r.Align(4);
        // The marker is parsed like any entry and judged afterwards: no data, and ordinal 0 for
        // both type and name. It is not added to the result, so a file holding just the marker
        // yields an empty list.
        if (first) {
            if (dataSize != 0 || e.Type != TResourceId::Of(0) || e.Name != TResourceId::Of(0))
                r.FailAt(start, "not a 32-bit resource file (no leading empty entry)");
            first = false;
            continue;
        }
        entries.push_back(std::move(e));
    }
    // Reached with first still set only when there were no bytes at all, since even an empty list
    // is written with its marker.
    if (first) r.Fail("empty resource file");
    return entries;
}

// The result points into entries, so it is valid only while that vector lives and is not changed.
const TResourceEntry* FindResource(const std::vector<TResourceEntry>& entries,
                                   const TResourceId& type, const TResourceId& name) {
    for (const auto& e : entries)
        if (e.Type == type && e.Name == name) return &e;
    return nullptr;
}

// Ordinals without a case here fall through to the id's own text, so type 6 gives "#6".
std::string ResourceTypeName(const TResourceId& type) {
    if (type.IsOrdinal()) {
        switch (*type.Ordinal) {
        case RT_BITMAP:
            return "BITMAP";
        case RT_ICON:
            return "ICON";
        case RT_RCDATA:
            return "RCDATA";
        case RT_GROUP_ICON:
            return "GROUP_ICON";
        case RT_VERSION:
            return "VERSION";
        }
    }
    return type.ToString();
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Char(s, i, cp);
        // Each byte that starts no character stands for one replacement character, so that
        // the bytes after it are read as they are.
        if (length == 0) cp = kReplacementCharacter;
        i += length ? length : 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);
    }
    return out;
}
