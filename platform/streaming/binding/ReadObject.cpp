// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/ReadObject.h"

#include "platform/components/TypeInfo.h"

bool TReadObject::SameAsLoaded(const std::vector<TFormProperty>& now) const {
    if (Loaded) return *Loaded == now;
    return LoadedAsFile && BoundAre(now);
}

const TFormProperty* TReadObject::LoadedProperty(const std::string& name) const {
    if (Loaded) {
        for (const TFormProperty& p : *Loaded)
            if (SameText(p.Name, name)) return &p;
        return nullptr;
    }
    for (std::size_t i = 0; i < Node.Properties.size(); ++i)
        if (Bound[i] && SameText(Node.Properties[i].Name, name)) return &Node.Properties[i];
    return nullptr;
}

bool TReadObject::BoundAre(const std::vector<TFormProperty>& properties) const {
    std::size_t k = 0;
    for (std::size_t i = 0; i < Node.Properties.size(); ++i) {
        if (!Bound[i]) continue;
        if (k == properties.size() || !(properties[k] == Node.Properties[i])) return false;
        ++k;
    }
    return k == properties.size();
}
