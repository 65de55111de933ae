// SPDX-License-Identifier: MIT
#include "designer/NonVisual.h"

#include "designer/DesignSession.h"
#include "platform/controls/Controls.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <limits>

namespace {

// Finds the non-visual components of a form and reads, tests and writes the places of their icons.
// The position lives in the component's kept properties, so reading goes through KeptInteger,
// which gives 0 for a value that is absent, no integer or too large for an int. The icon rectangle
// and the hit test build on that position, and a change made by SetNonVisualPosition shows in them
// at once.
int KeptInteger(const TComponent& component, const char* name) {
    const TReadObject* read = TLoadedForm::KeptOf(component);
    if (!read) return 0;
    for (const TFormProperty* p : read->KeptProperties())
        if (SameText(p->Name, name) && p->Value.Kind == TFormValueKind::Integer &&
            p->Value.Integer >= std::numeric_limits<int>::min() &&
            p->Value.Integer <= std::numeric_limits<int>::max())
            return static_cast<int>(p->Value.Integer);
    return 0;
}

} // namespace

bool IsNonVisual(const TForm& form, const TComponent& component) {
    return !dynamic_cast<const TControl*>(&component) &&
           TLoadedForm::StreamParent(component) == &form;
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

TComponent* NonVisualAt(const std::vector<TComponent*>& icons, int x, int y) {
    // The icons come in creation order, so walking backwards meets the topmost one first.
    for (auto it = icons.rbegin(); it != icons.rend(); ++it)
        if (PtInRect(NonVisualIconRect(**it), {x, y})) return *it;
    return nullptr;
}

void SetNonVisualPosition(TComponent& component, TPoint position) {
    TReadObject& read = TLoadedForm::MakeKept(component);
    TLoadedForm::SetKept(read, "Left", TFormValue::OfInteger(position.X), 0);
    std::size_t left = 0;
    // Finds where the kept Left stands, so that Top can go right behind it. Bound entries are
    // passed over, since those went into published properties. The loop has no end test: it relies
    // on the SetKept before it.
    while (read.Bound[left] || !SameText(read.Node.Properties[left].Name, "Left"))
        ++left;
    TLoadedForm::SetKept(read, "Top", TFormValue::OfInteger(position.Y), left + 1);
}
