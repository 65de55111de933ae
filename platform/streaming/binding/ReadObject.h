// SPDX-License-Identifier: MIT
#pragma once
// What a form file said about one component, kept so that saving gives the file back where
// nothing changed: its object header (class name as spelled, flags, child position) and its
// properties in file order, which of them went into published properties (bound) and which were
// kept as the file had them, and the properties the writer made of the component once the whole
// file was read. A bound property that the writer still writes as it did then is unchanged, and
// goes back in the file's own spelling.
#include "platform/streaming/format/FormTree.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TComponent;

// A kept property that names a component of the form (a reference to a placeholder, a form's
// Menu or ActiveControl): written with the component's name as it is now, and left out once the
// component is gone.
struct TKeptReference {
    std::size_t Index;               // of the property in TReadObject::Node
    const TComponent* Target;        // the component named, not to be followed once Alive expires
    std::weak_ptr<const bool> Alive; // the target's AliveToken
    std::string LoadedName;          // the target's, once the load was complete
};

// A property kept as the file had it, with its value as the text form writes it.
struct TKeptProperty {
    std::string Name;  // as the file spells it
    std::string Value; // as the text form writes it
};

struct TReadObject {
    TFormObject Node; // without children: the record of the form keeps the structure
    std::vector<bool> Bound;
    // Empty until the load is complete, or when the writer refused the component then, or when
    // it wrote just the file's bound properties in their order (LoadedAsFile), as for any form
    // it wrote itself.
    std::optional<std::vector<TFormProperty>> Loaded;
    // The writer wrote just the file's bound properties at the load: Loaded is then empty, and
    // the bound properties of Node stand for it.
    bool LoadedAsFile = false;
    // The component's name once the load was complete (a Name property may have changed it).
    std::string LoadedName;
    // Of the kept properties, those that name a component of the form.
    std::vector<TKeptReference> References;

    // Whether what the writer made of the component at the load is known.
    bool HasLoaded() const { return LoadedAsFile || Loaded; }
    // Whether the writer writes the component now as it did then.
    bool SameAsLoaded(const std::vector<TFormProperty>& now) const;
    // The property of that name (ASCII case-insensitive) the writer wrote then; nullptr for none.
    const TFormProperty* LoadedProperty(const std::string& name) const;
    // Whether properties are the file's bound ones, in their order.
    bool BoundAre(const std::vector<TFormProperty>& properties) const;

    // The properties kept as the file had them, in file order.
    std::vector<const TFormProperty*> KeptProperties() const {
        std::vector<const TFormProperty*> kept;
        for (std::size_t i = 0; i < Node.Properties.size(); ++i)
            if (!Bound[i]) kept.push_back(&Node.Properties[i]);
        return kept;
    }
};
