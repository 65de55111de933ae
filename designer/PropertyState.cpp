// SPDX-License-Identifier: MIT
#include "designer/PropertyState.h"

#include "platform/controls/Controls.h"

#include <iterator>
#include <optional>

namespace {

// Sub-objects nest a few levels at most; deeper is a cycle.
constexpr int kMaxDepth = 8;

// What TControl::SetBounds takes, in its order.
constexpr const char* kBoundsNames[] = {"Left", "Top", "Width", "Height"};

bool SameBitmap(const TBitmap* a, const TBitmap* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    if (a->Empty() && b->Empty()) return true;
    return a->Surface() == b->Surface() && a->SaveToBytes() == b->SaveToBytes();
}

// Whether a state keeps the value of a property that is not a sub-object: it can be read and
// written back.
bool Restorable(const TPropInfo& p) {
    if (p.IsOrdinal()) return p.GetOrd && p.SetOrd;
    switch (p.Kind) {
    case TTypeKind::String:
        return p.GetStr && p.SetStr;
    case TTypeKind::Component:
        return p.GetObj && p.SetObj;
    case TTypeKind::Method:
        return p.GetMethod && p.SetMethod;
    default:
        return false;
    }
}

// Calls keep(owner, property, bitmap) for each property whose value a state holds, the
// sub-objects' too; bitmap is the picture a bitmap property holds, else null.
template <typename Keep> void Walk(TObject& object, int depth, const Keep& keep) {
    const TClassInfo* info = object.ClassInfo();
    if (!info || depth > kMaxDepth) return;
    for (const TPropInfo* p : info->Properties()) {
        if (p->Kind != TTypeKind::Class) {
            if (Restorable(*p)) keep(object, *p, nullptr);
            continue;
        }
        TObject* sub = p->GetObj ? p->GetObj(&object) : nullptr;
        if (!sub) continue;
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(sub))
            keep(object, *p, bitmap);
        else
            Walk(*sub, depth + 1, keep);
    }
}

std::size_t BitmapBytes(const TBitmap& bitmap) {
    return sizeof(TBitmap) +
           static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()) * 4;
}

} // namespace

TPropertyState TPropertyState::Of(TComponent& component) {
    TPropertyState state;
    Walk(component, 0, [&](TObject& owner, const TPropInfo& p, const TBitmap* bitmap) {
        TValue& v = state.FValues.emplace_back(TValue{&owner, &p, {}});
        if (bitmap) {
            auto copy = std::make_shared<TBitmap>();
            copy->Assign(bitmap);
            v.Value = std::shared_ptr<const TBitmap>(std::move(copy));
        } else if (p.IsOrdinal()) {
            v.Value = p.GetOrd(&owner);
        } else if (p.Kind == TTypeKind::String) {
            v.Value = p.GetStr(&owner);
        } else if (p.Kind == TTypeKind::Component) {
            v.Value = p.GetObj(&owner);
        } else {
            v.Value = p.GetMethod(&owner);
        }
    });
    return state;
}

std::size_t TPropertyState::BytesOf(TComponent& component) {
    std::size_t n = 0;
    Walk(component, 0, [&](TObject& owner, const TPropInfo& p, const TBitmap* bitmap) {
        n += sizeof(TValue);
        if (bitmap) n += BitmapBytes(*bitmap);
        if (p.Kind == TTypeKind::String) n += p.GetStr(&owner).capacity();
    });
    return n;
}

bool TPropertyState::TValue::SameAs(const TValue& other) const {
    using TBitmapCopy = std::shared_ptr<const TBitmap>;
    if (const auto* bitmap = std::get_if<TBitmapCopy>(&Value))
        return SameBitmap(bitmap->get(), std::get<TBitmapCopy>(other.Value).get());
    return Value == other.Value;
}

void TPropertyState::TValue::Apply() const {
    if (const auto* ordinal = std::get_if<std::int64_t>(&Value))
        Prop->SetOrd(Owner, *ordinal);
    else if (const auto* text = std::get_if<std::string>(&Value))
        Prop->SetStr(Owner, *text);
    else if (TObject* const* object = std::get_if<TObject*>(&Value))
        Prop->SetObj(Owner, *object);
    else if (const auto* method = std::get_if<TMethod>(&Value))
        Prop->SetMethod(Owner, *method);
    else if (const TBitmap* bitmap = std::get<std::shared_ptr<const TBitmap>>(Value).get();
             Prop->SetObj)
        // Through the owner's writer, which copies the picture in and reports the change.
        Prop->SetObj(Owner, const_cast<TBitmap*>(bitmap));
    else if (TObject* sub = Prop->GetObj(Owner))
        dynamic_cast<TPersistent&>(*sub).Assign(bitmap);
}

void TPropertyState::KeepDifferences(TPropertyState& before, TPropertyState& after) {
    // Both walked the same class information, so the values pair up one to one; should a
    // sub-object have come or gone between them, all is kept.
    const std::size_t n = before.FValues.size();
    if (after.FValues.size() != n) return;
    for (std::size_t i = 0; i < n; ++i)
        if (before.FValues[i].Prop != after.FValues[i].Prop ||
            before.FValues[i].Owner != after.FValues[i].Owner)
            return;
    std::vector<TValue> changedBefore, changedAfter;
    for (std::size_t i = 0; i < n; ++i) {
        if (before.FValues[i].SameAs(after.FValues[i])) continue;
        changedBefore.push_back(std::move(before.FValues[i]));
        changedAfter.push_back(std::move(after.FValues[i]));
    }
    before.FValues = std::move(changedBefore);
    after.FValues = std::move(changedAfter);
}

void TPropertyState::Apply() const {
    // A control's bounds go back at once: one at a time, a Left beside the Width it had before
    // may reach past the int range, where neither side of the step lies.
    TControl* control = nullptr;
    std::optional<int> bounds[std::size(kBoundsNames)];
    for (const TValue& v : FValues)
        if (const int i = v.BoundsIndex(); i >= 0) {
            control = static_cast<TControl*>(v.Owner);
            bounds[i] = static_cast<int>(std::get<std::int64_t>(v.Value));
        }
    if (control)
        control->SetBounds(bounds[0].value_or(control->Left()), bounds[1].value_or(control->Top()),
                           bounds[2].value_or(control->Width()),
                           bounds[3].value_or(control->Height()));
    for (const TValue& v : FValues)
        if (!control || v.BoundsIndex() < 0) v.Apply();
}

void TPropertyState::CopyTo(TComponent& twin) const {
    TPropertyState copy = Of(twin);
    // Both walked the same class information, so the values pair up one to one.
    if (copy.FValues.size() != FValues.size()) return;
    std::vector<TValue> values;
    for (std::size_t i = 0; i < FValues.size(); ++i) {
        const TValue& from = FValues[i];
        if (from.Prop != copy.FValues[i].Prop) return;
        if (std::holds_alternative<TObject*>(from.Value) ||
            std::holds_alternative<TMethod>(from.Value))
            continue;
        values.push_back({copy.FValues[i].Owner, from.Prop, from.Value});
    }
    copy.FValues = std::move(values);
    copy.Apply();
}

int TPropertyState::TValue::BoundsIndex() const {
    if (!dynamic_cast<const TControl*>(Owner) || !std::holds_alternative<std::int64_t>(Value))
        return -1;
    for (std::size_t i = 0; i < std::size(kBoundsNames); ++i)
        if (Prop->Name == kBoundsNames[i]) return static_cast<int>(i);
    return -1;
}

std::size_t TPropertyState::Bytes() const {
    std::size_t n = FValues.capacity() * sizeof(TValue);
    for (const TValue& v : FValues) {
        if (const auto* text = std::get_if<std::string>(&v.Value)) n += text->capacity();
        if (const auto* bitmap = std::get_if<std::shared_ptr<const TBitmap>>(&v.Value))
            n += BitmapBytes(**bitmap);
    }
    return n;
}
