// SPDX-License-Identifier: MIT
#include "platform/components/Palette.h"

#include <algorithm>

namespace {
struct TPaletteEntry {
    const TClassInfo* Info;
    const void* Module; // the module that registered it
};

class TPalette final : public TRegisterComponentsHook {
public:
    std::vector<TPalettePage> Pages;

    int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes,
                           const void* module) override {
        int added = 0;
        for (const TClassInfo* info : classes) {
            // Each class is entered before the next is looked at, so one listed twice in the same
            // call is added and counted once.
            if (Contains(info)) continue;
            auto it = std::find_if(Pages.begin(), Pages.end(),
                                   [&](const TPalettePage& p) { return SameText(p.Name, page); });
            if (it == Pages.end()) {
                Pages.push_back({page, {}});
                it = std::prev(Pages.end());
            }
            it->Classes.push_back(info);
            FEntries.push_back({info, module});
            ++added;
        }
        return added;
    }

    void ModuleUnloading(const void* module,
                         const std::vector<const TClassInfo*>& dying) override {
        // Collected first and removed afterwards, because Remove erases from FEntries and would
        // upset a loop over it. A class may be collected twice; the second Remove then finds
        // nothing.
        std::vector<const TClassInfo*> doomed = dying;
        for (const TPaletteEntry& e : FEntries)
            if (e.Module == module) doomed.push_back(e.Info);
        for (const TClassInfo* info : doomed)
            Remove(info);
    }

    void Remove(const TClassInfo* info) {
        std::erase_if(FEntries, [&](const TPaletteEntry& e) { return e.Info == info; });
        for (TPalettePage& page : Pages)
            std::erase(page.Classes, info);
        std::erase_if(Pages, [](const TPalettePage& p) { return p.Classes.empty(); });
    }

private:
    bool Contains(const TClassInfo* info) const {
        return std::any_of(FEntries.begin(), FEntries.end(),
                           [&](const TPaletteEntry& e) { return e.Info == info; });
    }

    std::vector<TPaletteEntry> FEntries;
};

TPalette& ThePalette() {
    static TPalette palette;
    return palette;
}
} // namespace

TRegisterComponentsHook& ComponentPalette() {
    return ThePalette();
}

const std::vector<TPalettePage>& PalettePages() {
    return ThePalette().Pages;
}

const TPalettePage* FindPalettePage(std::string_view name) {
    for (const TPalettePage& p : ThePalette().Pages)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

void UnregisterComponent(const TClassInfo& info) {
    ThePalette().Remove(&info);
    UnregisterClass(info);
}
