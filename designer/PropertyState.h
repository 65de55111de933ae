// SPDX-License-Identifier: MIT
#pragma once
// The values of every published property of one component, its sub-objects' included and
// defaults not left out, so that a property can be set back to any value it had, its default
// too. Values go back through the properties' writers, as reading a form file sets them.
#include "platform/components/Component.h"
#include "platform/components/MethodEvent.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The published property values of one component.
class TPropertyState {
public:
    // The component's values now.
    static TPropertyState Of(TComponent& component);
    // What differs from before to after, each side keeping its own values: the change of one
    // component by an action. Both are of the same component.
    static void KeepDifferences(TPropertyState& before, TPropertyState& after);

    // No value: nothing differed.
    bool Empty() const { return FValues.empty(); }
    // Sets the component's properties to these values, in declaration order.
    void Apply() const;
    // Gives another component of the same class these values, but for references to components
    // and methods, which name what the first one's form holds (a preview's copy of a control).
    void CopyTo(TComponent& twin) const;
    // The memory the values hold.
    std::size_t Bytes() const;
    // What Of(component).Bytes() would about give, but for the vector's spare room, without
    // copying the values: the size of a component the undo history holds.
    static std::size_t BytesOf(TComponent& component);

private:
    struct TValue {
        TObject* Owner = nullptr; // the component, or one of its sub-objects
        const TPropInfo* Prop = nullptr;
        // An ordinal, a string, a component reference, a method or a bitmap's copy.
        std::variant<std::int64_t, std::string, TObject*, TMethod, std::shared_ptr<const TBitmap>>
            Value;

        bool SameAs(const TValue& other) const;
        void Apply() const;
        // Which of a control's Left, Top, Width and Height it is; -1 for any other.
        int BoundsIndex() const;
    };

    std::vector<TValue> FValues;
};
