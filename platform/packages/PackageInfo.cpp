// SPDX-License-Identifier: MIT
#include "platform/packages/PackageInfo.h"

#include <cstdio>

namespace {

constexpr std::size_t kMaxNameLength = 255;

// Fixed ASCII ranges keep the result independent of the locale. "Foo.Bar2" passes, while "2Foo"
// and ".Foo" fail on their first character.
bool IsNameChar(unsigned char c, bool first) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
    return !first && ((c >= '0' && c <= '9') || c == '.');
}

// "AB" is written as C0 41 42 00: hash, characters, zero. A name that ReadName would refuse is not
// caught here.
void WriteName(TByteWriter& w, const std::string& name) {
    w.U8(PackageNameHash(name));
    for (char c : name)
        w.U8(static_cast<std::uint8_t>(c));
    w.U8(0);
}

std::string ReadName(TByteReader& r, const char* what) {
    // The positions of hash and name are kept so that each error points at the part that is wrong
    // and not at where reading stopped.
    const std::size_t hashPos = r.Pos();
    const std::uint8_t hash = r.U8(what);
    const std::size_t namePos = r.Pos();
    std::string name;
    for (;;) {
        // Tested before each byte, so a name that runs into the end of the data is reported as
        // unterminated.
        if (r.AtEnd()) r.FailAt(namePos, std::string(what) + " has no terminating zero");
        const std::uint8_t c = r.U8(what);
        if (c == 0) break;
        // The byte has already been read, hence the position one back. An empty name so far means
        // that this is the first character.
        if (!IsNameChar(c, name.empty()))
            r.FailAt(r.Pos() - 1, std::string(what) + " contains a byte that is not allowed");
        // The test precedes the push, so 255 characters are accepted and the 256th is refused.
        if (name.size() == kMaxNameLength) r.FailAt(namePos, std::string(what) + " is too long");
        name.push_back(static_cast<char>(c));
    }
    if (name.empty()) r.FailAt(namePos, std::string(what) + " is empty");
    if (hash != PackageNameHash(name)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " '%s' has hash 0x%02X, expected 0x%02X", name.c_str(), hash,
                      PackageNameHash(name));
        r.FailAt(hashPos, what + std::string(buf));
    }
    return name;
}

// digits is a minimum width: Hex(0x20, 2) gives "0x20". Even eight digits with prefix and
// terminator take 11 of the 16 bytes.
std::string Hex(std::uint32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

} // namespace

std::uint8_t PackageNameHash(std::string_view name) {
    std::uint8_t h = 0;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        // The shift is done in int, so the top bit survives beyond bit 7 until the cast cuts it
        // off, while h >> 7 brings it back in at the bottom. For "ABC" the hash goes 0x41, 0xC0,
        // then 0x81 xor 0x43 = 0xC2.
        h = static_cast<std::uint8_t>(((h << 1) | (h >> 7)) ^ c);
    }
    return h;
}

// The order of the fields must match DecodePackageInfo step for step, as nothing in the data marks
// where a field begins.
TBytes EncodePackageInfo(const TPackageInfo& info) {
    TByteWriter w;
    w.U32(info.Flags);
    w.U32(static_cast<std::uint32_t>(info.Requires.size()));
    for (const auto& name : info.Requires)
        WriteName(w, name);
    w.U32(static_cast<std::uint32_t>(info.Contains.size()));
    for (const auto& unit : info.Contains) {
        w.U8(unit.Flags);
        WriteName(w, unit.Name);
    }
    return w.Out;
}

TPackageInfo DecodePackageInfo(std::span<const std::uint8_t> bytes, const std::string& file,
                               std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    TPackageInfo info;
    info.Flags = r.U32("package flags");
    const std::size_t requiresPos = r.Pos();
    const std::uint32_t requiresCount = r.U32("count of required packages");
    // Each entry takes at least three bytes: refuse counts the data cannot hold before looping.
    if (requiresCount > r.Remaining() / 3)
        r.FailAt(requiresPos, "count of required packages " + std::to_string(requiresCount) +
                                  " does not fit the data");
    for (std::uint32_t i = 0; i < requiresCount; ++i)
        info.Requires.push_back(ReadName(r, "required package name"));
    const std::size_t containsPos = r.Pos();
    const std::uint32_t contains = r.U32("count of contained units");
    // A unit needs one byte more than a required package, for its flags. With 11 bytes left, at
    // most 11 / 4 = 2 units are believed; this also keeps a damaged count from driving a huge
    // loop.
    if (contains > r.Remaining() / 4)
        r.FailAt(containsPos,
                 "count of contained units " + std::to_string(contains) + " does not fit the data");
    for (std::uint32_t i = 0; i < contains; ++i) {
        TContainedUnit unit;
        unit.Flags = r.U8("unit flags");
        unit.Name = ReadName(r, "contained unit name");
        info.Contains.push_back(std::move(unit));
    }
    // Leftover bytes mean that a count was too small or the data is damaged, so they are refused
    // and not ignored.
    if (!r.AtEnd()) r.Fail(std::to_string(r.Remaining()) + " bytes follow the package information");
    return info;
}

// 0x4C000001 has 0x40000000 under the type mask, 0x0C000000 under the producer mask and the lowest
// bit set: "package module, newer generation, never build, neither design-only nor run-only".
std::string DescribePackageFlags(std::uint32_t flags) {
    std::string s;
    switch (flags & pfModuleTypeMask) {
    case pfExeModule:
        s = "executable module";
        break;
    case pfPackageModule:
        s = "package module";
        break;
    case pfLibraryModule:
        s = "library module";
        break;
    // Reached when both type bits are set, the one combination without a name.
    default:
        s = "unknown module type";
    }
    switch (flags & pfProducerMask) {
    case pfNewerProduced:
        s += ", newer generation";
        break;
    case pfOlderProduced:
        s += ", older generation";
        break;
    default:
        s += ", unknown producer " + Hex(flags & pfProducerMask, 8);
    }
    if (flags & pfNeverBuild) s += ", never build";
    const bool design = flags & pfDesignOnly, run = flags & pfRunOnly;
    if (design && run)
        s += ", design-only and run-only";
    else if (design)
        s += ", design-only";
    else if (run)
        s += ", run-only";
    else
        s += ", neither design-only nor run-only";
    // Bits outside this set are still shown: 0x4C000011 ends in "other bits 0x00000010".
    const std::uint32_t known =
        pfNeverBuild | pfDesignOnly | pfRunOnly | pfModuleTypeMask | pfProducerMask;
    if (flags & ~known) s += ", other bits " + Hex(flags & ~known, 8);
    return s;
}

std::string DescribeUnitFlags(std::uint8_t flags) {
    static const std::pair<std::uint8_t, const char*> names[] = {
        {ufMainUnit, "main unit"},         {ufPackageUnit, "package unit"},
        {ufWeakUnit, "weak unit"},         {ufOrgWeakUnit, "original weak unit"},
        {ufImplicitUnit, "implicit unit"},
    };
    if (flags == 0) return "none";
    std::string s;
    // Each named bit is cleared from rest, so what remains has no name. 0x21 gives "main unit,
    // other bits 0x20".
    std::uint8_t rest = flags;
    for (const auto& [bit, name] : names) {
        if (!(flags & bit)) continue;
        if (!s.empty()) s += ", ";
        s += name;
        rest = static_cast<std::uint8_t>(rest & ~bit);
    }
    if (rest) s += (s.empty() ? "" : ", ") + std::string("other bits ") + Hex(rest, 2);
    return s;
}

// The parts have no markers, so they must be read in this order. The shortest valid data is 28 +
// 12 + 3 = 43 bytes, with three empty strings and no padding.
TPackageOptions DecodePackageOptions(std::span<const std::uint8_t> bytes, const std::string& file,
                                     std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    TPackageOptions o;
    const auto settings = r.Bytes(TPackageOptions::kSettings, "option settings");
    std::copy(settings.begin(), settings.end(), o.Settings.begin());
    for (auto& n : o.Numbers)
        n = r.U32("option number");
    for (auto& s : o.Strings) {
        const std::uint8_t length = r.U8("option string length");
        const auto text = r.Bytes(length, "option string");
        // The bytes are taken over unchanged, without any conversion of the text.
        s.assign(text.begin(), text.end());
    }
    while (!r.AtEnd()) {
        // A non-zero byte here suggests that the strings were misread or the data is longer than
        // the layout, so it is an error.
        if (r.U8("padding") != 0) r.FailAt(r.Pos() - 1, "non-zero byte after the option strings");
        ++o.Padding;
    }
    return o;
}

// "OK" becomes 4F 00 4B 00 00 00; an empty text is just the zero character.
TBytes EncodeDescription(std::string_view text) {
    TByteWriter w;
    for (char16_t c : Utf8ToUtf16(text))
        w.U16(c);
    w.U16(0);
    return w.Out;
}

std::string DecodeDescription(std::span<const std::uint8_t> bytes, const std::string& file,
                              std::uint64_t fileOffset) {
    TByteReader r(bytes, file, fileOffset);
    // Checked first, so that in the loop two bytes are there whenever the end is not reached.
    if (bytes.size() % 2 != 0) r.Fail("description has an odd number of bytes");
    std::u16string text;
    for (;;) {
        // Empty data has an even length and so gets past the first check; it fails here.
        if (r.AtEnd()) r.Fail("description has no terminating zero character");
        const char16_t c = r.U16("description");
        if (c == 0) break;
        text.push_back(c);
    }
    // A zero character ends the text for good, so one in the middle makes the rest an error.
    if (!r.AtEnd()) r.Fail("bytes follow the description's terminating zero");
    return Utf16ToUtf8(text);
}
