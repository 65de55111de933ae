#include "platform/components/Palette.h"

#include <algorithm>

namespace {
struct TPaletteEntry {
    const TClassInfo* Info;
    const void* Module;
};

struct TPalette {
    std::vector<TPalettePage> Pages;
    std::vector<TPaletteEntry> Entries;
    const void* Module = nullptr;

    static TPalette& Get() {
        static TPalette palette;
        return palette;
    }

    bool Contains(const TClassInfo* info) const {
        return std::any_of(Entries.begin(), Entries.end(),
                           [&](const TPaletteEntry& e) { return e.Info == info; });
    }

    void Remove(const TClassInfo* info) {
        std::erase_if(Entries, [&](const TPaletteEntry& e) { return e.Info == info; });
        for (TPalettePage& page : Pages)
            std::erase(page.Classes, info);
        std::erase_if(Pages, [](const TPalettePage& p) { return p.Classes.empty(); });
    }
};
} // namespace

int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes) {
    TPalette& palette = TPalette::Get();
    int added = 0;
    for (const TClassInfo* info : classes) {
        if (!info || palette.Contains(info)) continue;
        RegisterClass(*info);
        auto it = std::find_if(palette.Pages.begin(), palette.Pages.end(),
                               [&](const TPalettePage& p) { return SameText(p.Name, page); });
        if (it == palette.Pages.end()) {
            palette.Pages.push_back({page, {}});
            it = std::prev(palette.Pages.end());
        }
        it->Classes.push_back(info);
        palette.Entries.push_back({info, palette.Module});
        ++added;
    }
    return added;
}

int RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes) {
    return RegisterComponents(page, std::vector<const TClassInfo*>(classes));
}

const std::vector<TPalettePage>& PalettePages() {
    return TPalette::Get().Pages;
}

const TPalettePage* FindPalettePage(std::string_view name) {
    for (const TPalettePage& p : TPalette::Get().Pages)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

void UnregisterComponent(const TClassInfo& info) {
    TPalette::Get().Remove(&info);
    UnregisterClass(info);
}

void SetRegistrationModule(const void* module) {
    TPalette::Get().Module = module;
}

const void* RegistrationModule() {
    return TPalette::Get().Module;
}

void UnregisterModuleClasses(const void* module) {
    TPalette& palette = TPalette::Get();
    std::vector<const TClassInfo*> doomed;
    for (const TPaletteEntry& e : palette.Entries)
        if (e.Module == module) doomed.push_back(e.Info);
    for (const TClassInfo* info : doomed)
        palette.Remove(info);
    UnregisterClassesOfModule(module);
}
