// SPDX-License-Identifier: MIT
#pragma once
// The runtime's list of modules. Every module (a runtime package, a package, a program built with
// packages) registers a record of its own when the dynamic loader attaches it to the process and
// takes it off when it is detached. A module's resources are those of its language resource
// module when one is found next to the module's file, else the module's own.
//
// All of this runs on the thread that loads and unloads modules; nothing is locked.
#include "platform/packages/ModuleFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TLibModule {
    TLibModule* Next = nullptr;
    const void* Instance = nullptr; // where the module is mapped: its identity in the runtime
    const char* FileName = nullptr; // see ModuleFileName
    const TModuleResources* ResInstance = nullptr; // what FindResource searches
    bool LanguageResources = false; // ResInstance came from a language resource module
};

// The module's file, from the name the dynamic loader knows it by: that name, unless the module
// was loaded from a sealed copy of its file (SealedImage.h), whose name is the file's.
std::string ModuleFileName(const std::string& loadedName);

// Adds the module at the head of the list; a module already listed is not added twice.
void RegisterModule(TLibModule* module);
// Runs the unload procedures for the module, then takes it off the list.
void UnregisterModule(TLibModule* module);
TLibModule* LibModuleList();
const TLibModule* FindModule(const void* instance);

// Called with the module's Instance whenever a module is unregistered, so that what the module
// left behind (classes on the palette, say) goes with it. At most 16 procedures.
using TModuleUnloadProc = void (*)(const void* instance);
void AddModuleUnloadProc(TModuleUnloadProc proc);
void RemoveModuleUnloadProc(TModuleUnloadProc proc);

// The resource of a module: from its ResInstance; null when it has none.
const TResourceEntry* FindResource(const TLibModule& module, const TResourceId& type,
                                   const TResourceId& name);

// The locale that selects language resource modules: LC_ALL, LC_MESSAGES or LANG, whichever is
// set first, without code set and modifier ("id_ID"); empty for none, "C" and "POSIX".
std::string ResourceLocale();
// The files a language resource module of moduleFile may have, the narrowest first: the module's
// file name with its extension replaced by the locale, then by the locale's language
// ("ZarnButton.id_ID", "ZarnButton.id").
std::vector<std::string> ResourceModuleCandidates(const std::string& moduleFile,
                                                  const std::string& locale);
// The resources of the first candidate that exists and reads as a module with resources; null
// when there is none. A language resource module is only ever read, never loaded or run, and a
// damaged one is passed over as if it were not there.
const TModuleResources* LoadResourceModule(const std::string& moduleFile);
const TModuleResources* LoadResourceModule(const std::string& moduleFile,
                                           const std::string& locale);
// The module's own resources from the bytes it carries; null when they are damaged.
const TModuleResources* LoadOwnResources(std::span<const std::uint8_t> bytes,
                                         const std::string& moduleFile);
void FreeResourceModule(const TModuleResources* resources);
