#pragma once
// The designer's component palette: pages in the order they were first registered, each with its
// classes in registration order. RegisterComponents also registers each class in the class
// registry. Registrations are recorded against the module that is current, so that a package's
// classes can be taken off again when the package is unloaded.
#include "platform/components/TypeInfo.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct TPalettePage {
    std::string Name;
    std::vector<const TClassInfo*> Classes;
};

// Adds the classes to the page, creating it when new. A class already on the palette (on any
// page) is ignored. Returns how many classes were added.
int RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes);
int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes);

const std::vector<TPalettePage>& PalettePages();
const TPalettePage* FindPalettePage(std::string_view name); // case-insensitive

// Takes one class off the palette and out of the class registry; a page left empty disappears.
void UnregisterComponent(const TClassInfo& info);

// The module that registrations made from now on belong to (null: the program itself).
// A package loader sets it around the package's Register and restores it afterwards.
void SetRegistrationModule(const void* module);
const void* RegistrationModule();
// Takes off the palette and out of the class registry every class registered while module was
// current, and destroys the classes module defined (UnregisterClassesOfModule): a module's
// unload procedure.
void UnregisterModuleClasses(const void* module);
