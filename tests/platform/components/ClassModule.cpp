// SPDX-License-Identifier: MIT
#include "tests/platform/components/ClassModule.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/Component.h"

#include <string>

namespace {

// Defines two classes whose descriptors are built on first request, hands them out through C entry
// points whose plain names dlsym can find, and registers one of them on a palette page. Each
// descriptor reference sits in a function-local static, so repeated calls return the same one.
// When the object is unloaded, a destructor function unregisters what belongs to it.
class TModuleItem : public TComponent {
public:
    explicit TModuleItem(TComponent* owner) : TComponent(owner) {}
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo& info = []() -> const TClassInfo& {
            using T = TModuleItem;
            TClassInfo& c = TClassInfo::Define("TModuleItem", &ProgramBaseClassInfo(),
                                               ComponentFactory<TModuleItem>());
            c.Publish(published::String<T>("Label", &T::Label, &T::SetLabel));
            return c;
        }();
        return info;
    }

    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& label) { FLabel = label; }

private:
    std::string FLabel = "from the module";
};

const TClassInfo& OtherClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TModuleOther", nullptr);
    return info;
}

// Only its address counts: it lies inside this shared object, so ModuleOf gives this object's
// base.
int gAnchor = 0;

__attribute__((destructor)) void Detach() {
    UnregisterModuleClasses(ModuleOf(&gAnchor));
}

} // namespace

extern "C" {
const TClassInfo* ZarnModuleItemClass() {
    return &TModuleItem::StaticClassInfo();
}
const TClassInfo* ZarnModuleOtherClass() {
    return &OtherClassInfo();
}
void ZarnModuleRegister() {
    RegisterComponents("Module", {&TModuleItem::StaticClassInfo()});
}
}
