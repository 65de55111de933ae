// SPDX-License-Identifier: MIT
#include "designer/NonVisual.h"

#include "designer/DesignSession.h"
#include "platform/controls/Controls.h"
#include "platform/streaming/FormStreaming.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

int KeptInteger(const TComponent& component, const char* name) {
    for (const TKeptProperty& k : KeptProperties(component)) {
        if (!SameText(k.Name, name)) continue;
        int value = 0;
        const auto [end, ec] =
            std::from_chars(k.Value.data(), k.Value.data() + k.Value.size(), value);
        if (ec == std::errc() && end == k.Value.data() + k.Value.size()) return value;
    }
    return 0;
}

// A property the object lacks goes at index, where designers write Left and Top.
void SetInteger(TFormObject& node, const char* name, int value, std::size_t index) {
    for (TFormProperty& p : node.Properties)
        if (SameText(p.Name, name)) {
            p.Value = TFormValue::OfInteger(value);
            return;
        }
    index = std::min(index, node.Properties.size());
    node.Properties.insert(node.Properties.begin() + static_cast<std::ptrdiff_t>(index),
                           TFormProperty(name, TFormValue::OfInteger(value)));
}

} // namespace

bool IsNonVisual(const TForm& form, const TComponent& component) {
    return !dynamic_cast<const TControl*>(&component) && StreamParent(component) == &form;
}

std::vector<TComponent*> NonVisualComponentsOf(const TForm& form) {
    std::vector<TComponent*> found;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (IsNonVisual(form, *form.Components(i))) found.push_back(form.Components(i));
    return found;
}

TPoint NonVisualPosition(const TComponent& component) {
    return {KeptInteger(component, "Left"), KeptInteger(component, "Top")};
}

TRect NonVisualIconRect(const TComponent& component) {
    const TPoint at = NonVisualPosition(component);
    return Bounds(at.X, at.Y, kNonVisualIconSize, kNonVisualIconSize);
}

TComponent* NonVisualAt(const TForm& form, int x, int y) {
    const std::vector<TComponent*> icons = NonVisualComponentsOf(form);
    for (auto it = icons.rbegin(); it != icons.rend(); ++it)
        if (PtInRect(NonVisualIconRect(**it), {x, y})) return *it;
    return nullptr;
}

void SetNonVisualPosition(TFormObject& node, TPoint position) {
    SetInteger(node, "Left", position.X, 0);
    SetInteger(node, "Top", position.Y, 1);
}
