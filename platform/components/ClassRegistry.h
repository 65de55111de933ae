// SPDX-License-Identifier: MIT
#pragma once
// The class registry: the store of every defined class (TClassInfo::Define), the classes that the
// form reader may create by name, and RegisterComponents, which registers component classes and
// hands them on to whoever keeps the palette.
//
// Modules. A class belongs to the module whose code defined it (TClassInfo::Module()): the one
// way of telling where a class comes from. A registration, in the class registry or on a palette,
// belongs to the module that was registering when it was made (SetRegistrationModule): a package
// may register classes that other modules define. UnregisterModuleClasses, a module's unload
// procedure, takes away both.
#include "platform/components/TypeInfo.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TComponent;

// Any defined class information by class name (case-insensitive), registered or not.
const TClassInfo* FindClassInfo(std::string_view name);

// The module that registrations made from now on belong to (null: the program itself). A package
// loader sets it around the package's Register and restores it afterwards.
void SetRegistrationModule(const void* module);
const void* RegistrationModule();

// The classes the form reader may create by name. Registering a class twice is ignored; names are
// unique already (TClassInfo::Define).
void RegisterClass(const TClassInfo& info);
void UnregisterClass(const TClassInfo& info);
const TClassInfo* GetClass(std::string_view name);  // nullptr when not registered
const TClassInfo& FindClass(std::string_view name); // raises EClassNotFound
// Creates an instance of a registered component class; raises EClassNotFound for a class
// without a factory.
TComponent* CreateComponent(const TClassInfo& info, TComponent* owner);

// Whoever keeps the component palette: the runtime's palette (Palette.h), or a designer that
// takes over. It lives in a module that stays loaded while it is set.
class TRegisterComponentsHook {
public:
    // Puts the classes (none null, each registered already) on the page on behalf of module,
    // the registration module of the call; returns how many it added.
    virtual int RegisterComponents(const std::string& page,
                                   const std::vector<const TClassInfo*>& classes,
                                   const void* module) = 0;
    // The module is being unloaded: drop what it registered and each class of dying, the classes
    // it defined, which are destroyed once this returns.
    virtual void ModuleUnloading(const void* module,
                                 const std::vector<const TClassInfo*>& dying) = 0;

protected:
    ~TRegisterComponentsHook() = default;
};

// Makes hook the receiver of registrations and unloads (null: none); returns the one it
// replaces, so that a designer can hand both on to it or put it back when it goes.
TRegisterComponentsHook* SetRegisterComponentsHook(TRegisterComponentsHook* hook);
TRegisterComponentsHook* RegisterComponentsHook();

// Registers the classes (RegisterClass; nulls are skipped) and hands them to the hook for the
// page. Returns how many classes the hook added; 0 without a hook.
int RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes);
int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes);

// A module's unload procedure: the hook drops what the module registered and the classes it
// defined; those leave the class registry together with every registration the module made, and
// the classes are destroyed, so that nothing refers to the module's code any more and it may
// define them again once loaded again. The classes of the module holding the store live as long
// as the store. A module's classes must not be parents of classes of modules that stay loaded:
// those require the module and are unloaded first.
void UnregisterModuleClasses(const void* module);
