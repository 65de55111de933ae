#pragma once
// What a form file said about one component, kept so that saving gives the file back where
// nothing changed: its object header (class name as spelled, flags, child position) and its
// properties in file order, which of them went into published properties (bound) and which were
// kept as the file had them, and the properties the writer made of the component once the whole
// file was read. A bound property that the writer still writes as it did then is unchanged, and
// goes back in the file's own spelling.
#include "platform/streaming/FormTree.h"

#include <memory>
#include <optional>
#include <vector>

class TComponent;

// A kept property that names a component of the form (a reference to a placeholder, a form's
// Menu or ActiveControl): written with the component's name as it is now, and left out once the
// component is gone.
struct TKeptReference {
    std::size_t Index; // of the property in TReadObject::Node
    const TComponent* Target;
    std::weak_ptr<const bool> Alive;
    std::string LoadedName; // the target's, once the load was complete
};

struct TReadObject {
    TFormObject Node; // without children: the record of the form keeps the structure
    std::vector<bool> Bound;
    // Empty until the load is complete, or when the writer refused the component then.
    std::optional<std::vector<TFormProperty>> Loaded;
    // The component's name once the load was complete (a Name property may have changed it).
    std::string LoadedName;
    std::vector<TKeptReference> References;

    // The properties kept as the file had them, in file order.
    std::vector<const TFormProperty*> KeptProperties() const {
        std::vector<const TFormProperty*> kept;
        for (std::size_t i = 0; i < Node.Properties.size(); ++i)
            if (!Bound[i]) kept.push_back(&Node.Properties[i]);
        return kept;
    }
};
