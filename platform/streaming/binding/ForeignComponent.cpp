// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/ForeignComponent.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Builds the class descriptions and look of placeholder components, decides from a file object's
// properties whether it can become a control, and words a report on the placeholders. This list of
// names serves both HasBounds and TForeignControl's description, so the properties that make an
// object a control are the ones the control then publishes. For the report, PlaceholderClasses
// tallies by class and PlaceholderNote turns the tallies into text without looking at a component
// again.
const char* const kBounds[] = {"Left", "Top", "Width", "Height"};

} // namespace

// The description is built inside the initialiser of a local static, so Define and Publish run
// once, on the first call. Name is looked up in TComponent and dereferenced unchecked, so
// TComponent must publish it.
const TClassInfo& TForeignComponent::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        TClassInfo& c = TClassInfo::Define("TForeignComponent", nullptr);
        c.Publish(*TComponent::StaticClassInfo().FindProperty("Name"));
        return c;
    }();
    return info;
}

const TClassInfo& TForeignControl::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        TClassInfo& c = TClassInfo::Define("TForeignControl", nullptr);
        c.Publish(*TComponent::StaticClassInfo().FindProperty("Name"));
        for (const char* name : kBounds)
            c.Publish(*TControl::StaticClassInfo().FindProperty(name));
        return c;
    }();
    return info;
}

void TForeignControl::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect all = ClientRect();
    canvas.Brush()->SetColor(FrameColor);
    canvas.FillRect(all);
    canvas.Brush()->SetColor(FillColor);
    // One pixel in on each side, which leaves a one-pixel frame of the first fill: for a 50 by 20
    // control this fills from 1, 1 to 49, 19.
    canvas.FillRect({all.Left + 1, all.Top + 1, all.Right - 1, all.Bottom - 1});
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(TextColor);
    canvas.TextOut(3, 2, ForeignClassName());
}

TForeignObject* AsForeign(TComponent* component) {
    // TForeignObject does not derive from TComponent, so this is a cast across the object's bases
    // that only dynamic_cast can do. A null component gives nullptr.
    return dynamic_cast<TForeignObject*>(component);
}

const TForeignObject* AsForeign(const TComponent* component) {
    return dynamic_cast<const TForeignObject*>(component);
}

bool HasBounds(const TFormObject& node) {
    for (const char* name : kBounds) {
        bool found = false;
        for (const TFormProperty& p : node.Properties) {
            if (!SameText(p.Name, name)) continue;
            // The loop goes on after a match, so if Left is given twice both values must pass.
            // With a 32-bit int, a Left of 3000000000 makes the whole object fail.
            if (p.Value.Kind != TFormValueKind::Integer ||
                p.Value.Integer < std::numeric_limits<int>::min() ||
                p.Value.Integer > std::numeric_limits<int>::max())
                return false;
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

std::vector<TPlaceholderClass> PlaceholderClasses(const TComponent& root) {
    std::vector<TPlaceholderClass> classes;
    // Frames own what they hold.
    const std::function<void(const TComponent&)> count = [&](const TComponent& owner) {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TComponent* component = owner.Components(i);
            const TForeignObject* foreign = AsForeign(component);
            if (!foreign) continue;
            const std::string& name = foreign->ForeignClassName();
            const bool ancestorMissing = foreign->AncestorMissing();
            // The reason is part of the key: a missing TLabel and an inherited TLabel make two
            // entries. Spellings that differ in case share one, under the spelling met first.
            auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) {
                return c.AncestorMissing == ancestorMissing && SameText(c.ClassName, name);
            });
            if (it == classes.end())
                classes.push_back({name, 1, ancestorMissing});
            else
                ++it->Count;
            count(*component);
        }
    };
    count(root);
    return classes;
}

std::string PlaceholderNote(const TComponent& root) {
    return PlaceholderNote(PlaceholderClasses(root));
}

std::string PlaceholderNote(const std::vector<TPlaceholderClass>& classes) {
    struct TGroup {
        int Count = 0;
        std::vector<std::pair<std::string, int>> Classes; // in the order first met
    };
    TGroup missingClass, missingAncestor;
    for (const TPlaceholderClass& c : classes) {
        // Count sums components while Classes lists classes, so the two differ as soon as one
        // class occurs twice.
        TGroup& group = c.AncestorMissing ? missingAncestor : missingClass;
        group.Count += c.Count;
        group.Classes.emplace_back(c.ClassName, c.Count);
    }
    const auto describe = [](const TGroup& group, const char* one, const char* many) {
        // The component total picks the wording: a single class with a count of 2 takes the plural
        // and is listed as "TMemo (2)", one with a count of 1 by its name alone.
        std::string s = std::to_string(group.Count) + (group.Count == 1 ? one : many) + ": ";
        for (std::size_t i = 0; i < group.Classes.size(); ++i) {
            const auto& [name, count] = group.Classes[i];
            s += (i ? ", " : "") + EscapeUnprintable(name) +
                 (count > 1 ? " (" + std::to_string(count) + ")" : "");
        }
        return s;
    };
    std::string note;
    if (missingClass.Count > 0)
        note = describe(missingClass,
                        " component of a class this platform lacks was kept as a placeholder",
                        " components of classes this platform lacks were kept as placeholders");
    // The separator is added only after a first clause, and with both groups empty the note stays
    // empty.
    if (missingAncestor.Count > 0)
        note += (note.empty() ? "" : "; ") +
                describe(missingAncestor,
                         " inherited or inline component whose ancestor is not at hand was kept "
                         "as a placeholder",
                         " inherited or inline components whose ancestors are not at hand were "
                         "kept as placeholders");
    return note;
}
