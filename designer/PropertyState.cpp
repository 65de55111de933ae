// SPDX-License-Identifier: MIT
#include "designer/PropertyState.h"

namespace {

// Sub-objects nest a few levels at most; deeper is a cycle.
constexpr int kMaxDepth = 8;

bool SameBitmap(const TBitmap* a, const TBitmap* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    if (a->Empty() && b->Empty()) return true;
    return a->Surface() == b->Surface() && a->SaveToBytes() == b->SaveToBytes();
}

} // namespace

TPropertyState TPropertyState::Of(TComponent& component) {
    TPropertyState state;
    state.Add(component, 0);
    return state;
}

void TPropertyState::Add(TObject& object, int depth) {
    const TClassInfo* info = object.ClassInfo();
    if (!info || depth > kMaxDepth) return;
    for (const TPropInfo* p : info->Properties()) {
        TValue v;
        v.Owner = &object;
        v.Prop = p;
        if (p->IsOrdinal()) {
            if (!p->GetOrd || !p->SetOrd) continue;
            v.Ordinal = p->GetOrd(&object);
        } else if (p->Kind == TTypeKind::String) {
            if (!p->GetStr || !p->SetStr) continue;
            v.Text = p->GetStr(&object);
        } else if (p->Kind == TTypeKind::Component) {
            if (!p->GetObj || !p->SetObj) continue;
            v.Object = p->GetObj(&object);
        } else if (p->Kind == TTypeKind::Method) {
            if (!p->GetMethod || !p->SetMethod) continue;
            v.Method = p->GetMethod(&object);
        } else if (p->Kind == TTypeKind::Class) {
            TObject* sub = p->GetObj ? p->GetObj(&object) : nullptr;
            if (!sub) continue;
            const auto* bitmap = dynamic_cast<const TBitmap*>(sub);
            if (!bitmap) {
                Add(*sub, depth + 1);
                continue;
            }
            auto copy = std::make_shared<TBitmap>();
            copy->Assign(bitmap);
            v.Bitmap = std::move(copy);
        } else {
            continue;
        }
        FValues.push_back(std::move(v));
    }
}

bool TPropertyState::TValue::SameAs(const TValue& other) const {
    return Ordinal == other.Ordinal && Text == other.Text && Object == other.Object &&
           Method == other.Method && SameBitmap(Bitmap.get(), other.Bitmap.get());
}

void TPropertyState::TValue::Apply() const {
    if (Prop->IsOrdinal()) {
        Prop->SetOrd(Owner, Ordinal);
        return;
    }
    switch (Prop->Kind) {
    case TTypeKind::String:
        Prop->SetStr(Owner, Text);
        return;
    case TTypeKind::Component:
        Prop->SetObj(Owner, Object);
        return;
    case TTypeKind::Method:
        Prop->SetMethod(Owner, Method);
        return;
    case TTypeKind::Class:
        // Through the owner's writer, which copies the picture in and reports the change.
        if (Prop->SetObj)
            Prop->SetObj(Owner, const_cast<TBitmap*>(Bitmap.get()));
        else if (TObject* sub = Prop->GetObj(Owner))
            dynamic_cast<TPersistent&>(*sub).Assign(Bitmap.get());
        return;
    default:
        return;
    }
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
    for (const TValue& v : FValues)
        v.Apply();
}

std::size_t TPropertyState::Bytes() const {
    std::size_t n = FValues.capacity() * sizeof(TValue);
    for (const TValue& v : FValues) {
        n += v.Text.capacity();
        if (v.Bitmap)
            n += sizeof(TBitmap) + static_cast<std::size_t>(v.Bitmap->Width()) *
                                       static_cast<std::size_t>(v.Bitmap->Height()) * 4;
    }
    return n;
}
