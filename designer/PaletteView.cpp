// SPDX-License-Identifier: MIT
#include "designer/PaletteView.h"

#include "platform/components/Palette.h"
#include "platform/graphics/Bitmap.h"
#include "platform/packages/DeviceBitmap.h"
#include "platform/packages/Modules.h"

#include <cctype>

namespace {

// Builds the designer's list of palette pages with a picture for each class, and looks classes up
// by name. PaletteEntries walks the registered pages; for each class PaletteBitmap finds the
// resource in the class's module and ImageOfDib turns it into pixels by way of a BMP file made in
// memory. A class without a module, a resource or a readable picture gets an empty image and stays
// in the list.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                     int size) {
    // The lowest byte goes first: 310 in four bytes is 54, 1, 0, 0.
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bitmap resource is a BMP file without its 14-byte file header.
TDesignImage ImageOfDib(const TResourceEntry& dib, const std::string& file) {
    const TDibInfo info = DecodeDibHeader(dib.Data, file, dib.DataOffset, false);
    std::vector<std::uint8_t> bmp(14 + dib.Data.size());
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLittleEndian(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
    // PixelOffset counts from the start of the resource, while the file counts from its own
    // header: 40 becomes 54.
    PutLittleEndian(bmp, 10, static_cast<std::uint32_t>(14 + info.PixelOffset), 4);
    std::copy(dib.Data.begin(), dib.Data.end(), bmp.begin() + 14);
    TBitmap bitmap;
    bitmap.LoadFromBytes(bmp, file);
    return {bitmap.Width(), bitmap.Height(), bitmap.Surface().Pixels()};
}

TDesignImage PaletteBitmap(const TClassInfo& info) {
    const TLibModule* module = info.Module() ? FindModule(info.Module()) : nullptr;
    if (!module) return {};
    std::string name = info.Name();
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const TResourceEntry* dib =
        FindResource(*module, TResourceId::Of(RT_BITMAP), TResourceId::Of(name));
    if (!dib) return {};
    try {
        return ImageOfDib(*dib, module->FileName ? module->FileName : "");
    } catch (const std::exception&) {
        // A damaged picture leaves the class without one; it can still be placed.
        return {};
    }
}

} // namespace

void ReceiveRegistrations() {
    // A receiver that is already set stays, so calling this again changes nothing.
    if (!RegisterComponentsHook()) SetRegisterComponentsHook(&ComponentPalette());
}

std::vector<TPalettePageEntries> PaletteEntries() {
    std::vector<TPalettePageEntries> pages;
    for (const TPalettePage& page : PalettePages()) {
        TPalettePageEntries entries{page.Name, {}};
        for (const TClassInfo* info : page.Classes)
            entries.Classes.push_back({info->Name(), info->Name(), PaletteBitmap(*info)});
        pages.push_back(std::move(entries));
    }
    return pages;
}

const TClassInfo* FindPaletteClass(std::string_view className) {
    // With the same name on two pages, the first page wins.
    for (const TPalettePage& page : PalettePages())
        for (const TClassInfo* info : page.Classes)
            if (SameText(info->Name(), className)) return info;
    return nullptr;
}
