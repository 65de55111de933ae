// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/ComponentWriter.h"

#include "platform/components/NameHash.h"
#include "platform/components/TypeInfo.h"
#include "platform/controls/Control.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/OrdinalValue.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

const TFormProperty* FindNamed(const std::vector<TFormProperty>& properties,
                               const std::string& name) {
    for (const TFormProperty& p : properties)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

bool SameValue(const TFormProperty* a, const TFormProperty* b) {
    return a && b ? a->Value == b->Value : a == b;
}

// Whether the component a kept reference names is on the form no more: destroyed, or taken off
// it (as a deleted component that undo may bring back).
bool Gone(const TKeptReference& r, const TComponent& root) {
    if (r.Alive.expired()) return true;
    const TComponent* c = r.Target;
    while (c && c != &root)
        c = c->Owner();
    return c == nullptr;
}

// The file's properties with the kept references as they name their components now: a renamed
// one by its new name (written anew in the line it had), a gone one not at all.
std::vector<TFormProperty> FollowReferences(const TReadObject& read, const TComponent& root,
                                            std::vector<bool>& bound) {
    std::vector<TFormProperty> file = read.Node.Properties;
    bound = read.Bound;
    std::vector<bool> gone(file.size(), false);
    for (const TKeptReference& r : read.References) {
        if (Gone(r, root)) {
            gone[r.Index] = true;
        } else if (r.Target->Name() != r.LoadedName) {
            TFormProperty renamed(file[r.Index].Name, TFormValue::OfIdent(r.Target->Name()));
            renamed.Spelling = file[r.Index].Spelling;
            file[r.Index] = std::move(renamed);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) {
            bound[kept] = bound[i];
            file[kept] = std::move(file[i]);
        }
        ++kept;
    }
    file.resize(kept);
    bound.resize(kept);
    return file;
}

bool ReferencesMoved(const TReadObject& read, const TComponent& root) {
    return std::any_of(read.References.begin(), read.References.end(), [&](const auto& r) {
        return Gone(r, root) || r.Target->Name() != r.LoadedName;
    });
}

// The file's properties where the component still writes them as it did after the load, the
// writer's where it changed; properties the file did not have go where the declaration order
// puts them.
std::vector<TFormProperty> Merge(const TReadObject& read, const std::vector<TFormProperty>& now,
                                 const TComponent& root) {
    const bool moved = ReferencesMoved(read, root);
    if (!moved && read.SameAsLoaded(now)) return read.Node.Properties;
    std::vector<bool> bound;
    const std::vector<TFormProperty> file =
        moved ? FollowReferences(read, root, bound) : read.Node.Properties;
    if (!moved) bound = read.Bound;
    // name -> declaration order, names equal but for ASCII case as one
    std::unordered_map<std::string_view, std::size_t, TNameHash, TNameEqual> rank;
    for (std::size_t i = 0; i < now.size(); ++i)
        rank.emplace(now[i].Name, i);
    constexpr std::size_t kUnranked = static_cast<std::size_t>(-1);
    const auto rankOf = [&](const std::string& name) {
        const auto found = rank.find(name);
        return found == rank.end() ? kUnranked : found->second;
    };
    const auto unchanged = [&](const std::string& name) {
        return read.HasLoaded() && SameValue(FindNamed(now, name), read.LoadedProperty(name));
    };

    std::vector<TFormProperty> out;
    std::vector<std::size_t> outRank;
    std::vector<bool> inFile(now.size(), false);
    for (std::size_t i = 0; i < file.size(); ++i) {
        const TFormProperty& node = file[i];
        const std::size_t r = bound[i] ? rankOf(node.Name) : kUnranked;
        if (!bound[i] || unchanged(node.Name)) {
            out.push_back(node);
            outRank.push_back(r);
        } else if (r != kUnranked && !inFile[r]) {
            // Written anew where the file had it, in its line.
            out.push_back(now[r]);
            out.back().Spelling = node.Spelling;
            outRank.push_back(r);
        }
        if (r != kUnranked) inFile[r] = true;
    }
    for (std::size_t r = 0; r < now.size(); ++r) {
        if (inFile[r] || unchanged(now[r].Name)) continue;
        // After the last property declared before it, else before the first declared after it.
        std::size_t at = out.size();
        std::size_t last = kUnranked;
        for (std::size_t k = 0; k < out.size(); ++k)
            if (outRank[k] != kUnranked && outRank[k] < r) last = k;
        if (last != kUnranked) {
            at = last + 1;
        } else {
            for (std::size_t k = 0; k < out.size(); ++k)
                if (outRank[k] != kUnranked && outRank[k] > r) {
                    at = k;
                    break;
                }
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), now[r]);
        outRank.insert(outRank.begin() + static_cast<std::ptrdiff_t>(at), r);
    }
    return out;
}

} // namespace

class TComponentWriter {
public:
    explicit TComponentWriter(const TComponent& root)
        : FRoot(root), FRecord(TFormFileRecord::Of(root)) {}

    TFormObject Component(const TComponent& c, const std::string& className) {
        const TReadObject* read = FRecord ? FRecord->ReadOf(c) : nullptr;
        TFormObject obj;
        if (read) {
            obj.Inherited = read->Node.Inherited;
            obj.Inline = read->Node.Inline;
            obj.HasChildPos = read->Node.HasChildPos;
            obj.ChildPos = read->Node.ChildPos;
        }
        obj.ClassName = ClassNameOf(c, className, read);
        obj.Name = read && c.Name() == read->LoadedName ? read->Node.Name : c.Name();
        if (read) {
            obj.Header = read->Node.Header;
            obj.Footer = read->Node.Footer;
        }
        const std::vector<TFormProperty> now = Written(c);
        obj.Properties = read ? Merge(*read, now, FRoot) : now;
        for (const TComponent* child : Children(c))
            obj.Children.push_back(Component(*child, ""));
        // Moved to another parent, it is written anew where it is now.
        if (read && &c != &FRoot && !FRecord->HeldByFileParent(c)) ForgetSpelling(obj);
        return obj;
    }

    std::vector<TFormProperty> Written(const TComponent& c) {
        std::vector<TFormProperty> out;
        Properties(c, Reference(c), "", out);
        return out;
    }

private:
    // A component of the class as its constructor makes it, which tells the strings that have
    // to be written empty; one for all components of a class.
    const TComponent* Reference(const TComponent& c) {
        const TClassInfo* info = c.ClassInfo();
        if (!info || !info->Factory()) return nullptr;
        std::unique_ptr<TComponent>& reference = FReferences[info];
        if (!reference) reference.reset(info->Factory()(nullptr));
        return reference.get();
    }

    // The foreign class; or the given class (a root's), or the component's own, as the file
    // spelled it when it names the same.
    std::string ClassNameOf(const TComponent& c, const std::string& given,
                            const TReadObject* read) const {
        if (const TForeignObject* foreign = AsForeign(&c)) return foreign->ForeignClassName();
        std::string name = given;
        if (name.empty()) name = &c == &FRoot && read ? read->Node.ClassName : c.ClassName();
        if (read && SameText(read->Node.ClassName, name)) return read->Node.ClassName;
        return name;
    }

    // The file's children in the file's order, controls among them in their stacking order,
    // then the children the component gained since (created, or moved here).
    std::vector<const TComponent*> Children(const TComponent& c) const {
        std::vector<const TComponent*> natural;
        if (&c == &FRoot) {
            // Components without a parent (menus and the like) come first, as designers write.
            for (int i = 0; i < c.ComponentCount(); ++i)
                if (!c.Components(i)->HasParent()) natural.push_back(c.Components(i));
        }
        c.GetChildren([&](TComponent* child) { natural.push_back(child); }, &FRoot);
        if (!FRecord) return natural;
        const TComponent* self = &c == &FRoot ? nullptr : &c;
        const auto heldHere = [&](const TComponent* child) {
            return FRecord->HeldByFileParent(*child) && FRecord->FileParentOf(*child) == self;
        };
        // What the file nests elsewhere, and the designer did not move, stays there.
        std::erase_if(natural, [&](const TComponent* child) {
            return FRecord->HeldByFileParent(*child) && !heldHere(child);
        });
        std::vector<const TComponent*> children;
        for (TComponent* child : FRecord->ChildrenOf(c))
            if (heldHere(child)) children.push_back(child);
        const std::unordered_set<const TComponent*> inFile(children.begin(), children.end());
        const std::unordered_set<const TComponent*> stacking(natural.begin(), natural.end());
        const auto isStacked = [&](const TComponent* x) {
            return dynamic_cast<const TControl*>(x) && stacking.count(x);
        };
        // Every control of the parent in stacking order, the file's slots first: a control
        // made since that went to the back comes before the file's.
        std::vector<const TComponent*> stacked;
        for (const TComponent* x : natural)
            if (isStacked(x)) stacked.push_back(x);
        auto next = stacked.begin();
        for (const TComponent*& x : children)
            if (isStacked(x)) x = *next++;
        const std::unordered_set<const TComponent*> placed(children.begin(), children.end());
        for (const TComponent* x : natural)
            if (!placed.count(x)) children.push_back(x);
        return children;
    }

    void Properties(const TObject& obj, const TObject* reference, const std::string& prefix,
                    std::vector<TFormProperty>& out) {
        const TClassInfo* info = obj.ClassInfo();
        if (!info) return;
        const bool isComponent = dynamic_cast<const TComponent*>(&obj) != nullptr;
        for (const TPropInfo* p : info->Properties()) {
            // A component's name is the object header's, not a property.
            if (isComponent && SameText(p->Name, "Name")) continue;
            if (!p->IsStored(&obj)) continue;
            const std::string name = prefix + p->Name;
            if (p->IsOrdinal()) {
                const std::int64_t v = p->GetOrd(&obj);
                if (!p->Default || *p->Default != v)
                    out.push_back({name, OrdinalFormValue(*p, v, name)});
                continue;
            }
            switch (p->Kind) {
            case TTypeKind::String: {
                const std::string s = p->GetStr(&obj);
                // Empty strings are left out, unless leaving them out would reload the
                // constructor's non-empty value.
                if (s.empty() && !(reference && !p->GetStr(reference).empty())) break;
                out.push_back({name, TFormValue::OfUtf8Text(s)});
                break;
            }
            case TTypeKind::Class: {
                const TObject* sub = p->GetObj(&obj);
                if (!sub) break;
                if (const auto* bitmap = dynamic_cast<const TBitmap*>(sub)) {
                    if (!bitmap->Empty()) out.push_back({name + ".Data", BitmapData(*bitmap)});
                    break;
                }
                Properties(*sub, reference ? p->GetObj(reference) : nullptr, name + ".", out);
                break;
            }
            case TTypeKind::Component: {
                const auto* target = dynamic_cast<const TComponent*>(p->GetObj(&obj));
                if (!target) break;
                out.push_back({name, TFormValue::OfIdent(ReferenceName(*target, name))});
                break;
            }
            case TTypeKind::Method: {
                const TMethod m = p->GetMethod(&obj);
                if (!m.Assigned()) break;
                const std::string method = FRoot.MethodName(m);
                if (method.empty()) break;
                out.push_back({name, TFormValue::OfIdent(method)});
                break;
            }
            default:
                break;
            }
        }
    }

    // The size as a 32-bit little-endian number, then the BMP file.
    static TFormValue BitmapData(const TBitmap& bitmap) {
        const std::vector<std::uint8_t> bmp = bitmap.SaveToBytes();
        const auto n = static_cast<std::uint32_t>(bmp.size());
        std::vector<std::uint8_t> data(4 + bmp.size());
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<std::uint8_t>(n >> (8 * i));
        std::copy(bmp.begin(), bmp.end(), data.begin() + 4);
        return TFormValue::OfBinary(data);
    }

    std::string ReferenceName(const TComponent& target, const std::string& property) const {
        if (target.Name().empty())
            RefuseFormItem(property + " refers to a component without a name");
        if (&target == &FRoot || target.Owner() == &FRoot) return target.Name();
        if (target.Owner() && !target.Owner()->Name().empty())
            return target.Owner()->Name() + "." + target.Name();
        RefuseFormItem(property + " refers to " + target.Name() + ", which is not on this form");
    }

    const TComponent& FRoot;
    TFormFileRecord* FRecord;
    std::unordered_map<const TClassInfo*, std::unique_ptr<TComponent>> FReferences;
};

TPropertyWriter::TPropertyWriter(const TComponent& root)
    : FWriter(std::make_unique<TComponentWriter>(root)) {}

TPropertyWriter::~TPropertyWriter() = default;

std::vector<TFormProperty> TPropertyWriter::Written(const TComponent& component) {
    return FWriter->Written(component);
}

TFormObject WriteComponentTree(const TComponent& root, const std::string& rootClassName) {
    return TComponentWriter(root).Component(root, rootClassName);
}

void RememberLoadedState(TFormFileRecord& record, const TComponent& component,
                         TPropertyWriter& writer) {
    TReadObject* read = record.ReadOf(component);
    if (!read) return;
    read->LoadedName = component.Name();
    if (TFormFileRecord::TEntry* entry = record.Find(&component))
        entry->LoadedParent = component.GetParentComponent();
    try {
        std::vector<TFormProperty> written = writer.Written(component);
        read->LoadedAsFile = read->BoundAre(written);
        if (read->LoadedAsFile)
            read->Loaded.reset();
        else
            read->Loaded = std::move(written);
    } catch (const EFormFileError&) {
        // The writer refuses it as it is; saving will say why.
        read->Loaded.reset();
        read->LoadedAsFile = false;
    }
}

void RememberLoadedState(TFormFileRecord& record, const TComponent& component) {
    TPropertyWriter writer(record.Root());
    RememberLoadedState(record, component, writer);
}
