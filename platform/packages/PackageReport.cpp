// SPDX-License-Identifier: MIT
#include "platform/packages/PackageReport.h"

#include "platform/packages/DeviceBitmap.h"
#include "platform/packages/ModuleDigest.h"
#include "platform/packages/ModuleFile.h"
#include "platform/packages/VersionInfo.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The result is cut at 255 characters. Text of unknown length is therefore best appended to the
// result, as Line does, and strings must be passed as C strings, since the arguments go straight
// to snprintf.
std::string Format(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// Keeps each value on one line and its end visible: a tab comes out as \x09, and quotes and
// backslashes get a backslash. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable;
// the unsigned copy keeps them from looking like negative control characters.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += '\\';
        if (u < 0x20 || u == 0x7F)
            out += Format("\\x%02X", u);
        else
            out += c;
    }
    return out + "\"";
}

std::string Language(std::uint16_t id) {
    return id == LANG_NEUTRAL ? "neutral" : Format("0x%04X", id);
}

// Labels are padded to 12 characters and a space, so values line up in one column. An empty label
// continues the entry above. The text stays outside Format and is not cut.
void Line(std::string& out, const char* label, const std::string& text) {
    out += Format("%-12s ", label) + text + "\n";
}

} // namespace

std::string DescribePackageFile(const std::string& path) {
    return DescribePackage(ReadFileBytes(path), path);
}

std::string DescribePackage(std::span<const std::uint8_t> bytes, const std::string& path) {
    std::string out;
    Line(out, "file", path);
    // The digest is read and reported here, not enforced as it is when a package is loaded, so a
    // damaged file still gets a report as far as its resources can be decoded.
    const TModuleDigest digest = ReadModuleDigest(bytes, path);
    const std::string stored = "SHA-256 " + DigestText(digest.Stored);
    // Present is asked first, because without a stored digest there is nothing to compare.
    Line(out, "digest",
         !digest.Present  ? "none"
         : digest.Holds() ? stored + ", holds"
                          : stored + " does not hold: the file is damaged (" +
                                DigestText(digest.Computed) + " computed)");
    return out + DescribePackageResources(bytes, path);
}

std::string DescribePackageResources(std::span<const std::uint8_t> bytes, const std::string& path) {
    const TModuleResources res = ReadModuleResources(bytes, path);
    const TResourceId rcdata = TResourceId::Of(RT_RCDATA);
    std::string out;

    const TResourceEntry* description = res.Find(rcdata, TResourceId::Of("DESCRIPTION"));
    Line(out, "description",
         description ? Quoted(DecodeDescription(description->Data, path, description->DataOffset))
                     : "none");

    // The module type is not checked: for a module that is no package, the flags line tells what
    // it is.
    const TPackageInfo info = ReadPackageInfo(res);
    Line(out, "flags", Format("0x%08X: ", info.Flags) + DescribePackageFlags(info.Flags));
    std::string required;
    for (const auto& r : info.Requires)
        required += (required.empty() ? "" : ", ") + r;
    Line(out, "requires", required.empty() ? "none" : required);
    // The longest unit name sets the width, so the flags of all units stand in one column. With
    // "Foo" and "KvZarnButton" it is 12, and "Foo" gets nine spaces.
    int width = 0;
    for (const TContainedUnit& u : info.Contains)
        width = std::max(width, static_cast<int>(u.Name.size()));
    for (std::size_t i = 0; i < info.Contains.size(); ++i) {
        const TContainedUnit& u = info.Contains[i];
        Line(out, i == 0 ? "contains" : "",
             Format("%-*s 0x%02X ", width, u.Name.c_str(), u.Flags) + DescribeUnitFlags(u.Flags));
    }
    if (info.Contains.empty()) Line(out, "contains", "none");

    if (const TResourceEntry* o = res.Find(rcdata, TResourceId::Of("PACKAGEOPTIONS"))) {
        const TPackageOptions options = DecodePackageOptions(o->Data, path, o->DataOffset);
        Line(out, "options", std::to_string(o->Data.size()) + " bytes");
        std::string settings;
        for (std::uint8_t b : options.Settings)
            settings += Format(" %02X", b);
        // Each value was added with a space in front; substr drops the first one. The settings are
        // a fixed array of 28, so the string is not empty here.
        Line(out, "  settings", settings.substr(1));
        Line(out, "  numbers",
             Format("%u %u %u", options.Numbers[0], options.Numbers[1], options.Numbers[2]));
        for (const std::string& s : options.Strings)
            Line(out, "  string", Quoted(s));
        if (options.Padding) Line(out, "  padding", std::to_string(options.Padding) + " bytes");
    } else {
        Line(out, "options", "none");
    }

    bool anyVersion = false;
    // Goes through all entries and not through Find, so that several version resources, say one
    // per language, are each shown.
    for (const TResourceEntry& e : res.Entries) {
        if (e.Type != TResourceId::Of(RT_VERSION)) continue;
        anyVersion = true;
        const TVersionInfo v = DecodeVersionInfo(e.Data, path, e.DataOffset);
        Line(out, "version",
             "file " + VersionString(v.FileVersion) + ", product " +
                 VersionString(v.ProductVersion) +
                 Format(", flags 0x%X of mask 0x%X, os 0x%X, type %u, subtype %u (language %s)",
                        v.Flags, v.FlagsMask, v.OS, v.FileType, v.FileSubtype,
                        Language(e.LanguageId).c_str()));
        // String tables and translations go under an empty label, as continuation lines of the
        // version they belong to.
        for (const auto& table : v.StringTables)
            for (const auto& [key, value] : table.Strings)
                Line(out, "", table.Key + " " + Format("%-17s ", key.c_str()) + Quoted(value));
        for (const auto& [language, codePage] : v.Translations)
            Line(out, "", Format("translation 0x%04X %u", language, codePage));
    }
    if (!anyVersion) Line(out, "version", "none");

    // A separate pass, so that pictures follow the version lines whatever the order of the entries
    // in the file.
    for (const TResourceEntry& e : res.Entries) {
        if (e.Type == TResourceId::Of(RT_BITMAP)) {
            const TDibInfo dib = DecodeDibHeader(e.Data, path, e.DataOffset, false);
            Line(out, "bitmap",
                 Format("%s %d x %d, %u bits per pixel, %u colours (language %s)",
                        e.Name.ToString().c_str(), dib.Width, dib.Height, dib.BitCount, dib.Colors,
                        Language(e.LanguageId).c_str()));
        } else if (e.Type == TResourceId::Of(RT_GROUP_ICON)) {
            // A group icon holds no pixels, only entries that name images by number; each one is
            // looked up as an RT_ICON resource of that number.
            for (const TIconGroupEntry& g : DecodeIconGroup(e.Data, path, e.DataOffset)) {
                const TResourceEntry* image =
                    res.Find(TResourceId::Of(RT_ICON), TResourceId::Of(g.Id));
                // A group that names a missing image is treated as damage, and the offset given is
                // that of the group, the resource that holds the bad reference.
                if (!image)
                    throw EModuleError(path, e.DataOffset,
                                       "icon " + e.Name.ToString() + " names image #" +
                                           std::to_string(g.Id) + ", which is missing");
                const TDibInfo dib = DecodeDibHeader(image->Data, path, image->DataOffset, true);
                // The name printed is the group's, while the language is that of the image found.
                Line(out, "icon",
                     Format("%s %d x %d, %u bits per pixel (image #%u, language %s)",
                            e.Name.ToString().c_str(), dib.Width, dib.Height, dib.BitCount, g.Id,
                            Language(image->LanguageId).c_str()));
            }
        }
    }

    // Lists each entry, including those shown in detail above, so resources of types that are not
    // decoded here can be seen as well.
    for (std::size_t i = 0; i < res.Entries.size(); ++i) {
        const TResourceEntry& e = res.Entries[i];
        Line(out, i == 0 ? "resources" : "",
             Format("%-10s %-16s %-8s %6zu bytes", ResourceTypeName(e.Type).c_str(),
                    e.Name.ToString().c_str(), Language(e.LanguageId).c_str(), e.Data.size()));
    }
    return out;
}
