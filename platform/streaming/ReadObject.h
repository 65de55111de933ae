#pragma once
// What a form file said about one component, kept so that saving gives the file back where
// nothing changed: its object header (class name as spelled, flags, child position) and its
// properties in file order, which of them went into published properties (bound) and which were
// kept as the file had them, and the properties the writer made of the component once the whole
// file was read. A bound property that the writer still writes as it did then is unchanged, and
// goes back in the file's own spelling.
#include "platform/streaming/FormTree.h"

#include <optional>
#include <vector>

struct TReadObject {
    TFormObject Node; // without children: the record of the form keeps the structure
    std::vector<bool> Bound;
    // Empty until the load is complete, or when the writer refused the component then.
    std::optional<std::vector<TFormProperty>> Loaded;
    // The component's name once the load was complete (a Name property may have changed it).
    std::string LoadedName;

    // The properties kept as the file had them, in file order.
    std::vector<const TFormProperty*> KeptProperties() const {
        std::vector<const TFormProperty*> kept;
        for (std::size_t i = 0; i < Node.Properties.size(); ++i)
            if (!Bound[i]) kept.push_back(&Node.Properties[i]);
        return kept;
    }
};
