/*
 * Turns the selected objects into a flat list of rows for the property or event page. Level finds
 * the properties that all objects share and hands each to Row, which adds its row and then, for a
 * set or a sub-object, the rows below it through Elements or Level again. A parent therefore comes
 * right before its children, and Depth and the dotted Path carry the nesting. Values are taken
 * from the first object; the others are only compared with it.
 */
#include "designer/Inspector.h"

#include "designer/PropertyValue.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

TInspectorKind KindOf(const TPropInfo& p) {
    switch (p.Kind) {
    case TTypeKind::Integer:
        return TInspectorKind::Integer;
    case TTypeKind::Enumeration:
        return TInspectorKind::Enumeration;
    case TTypeKind::Set:
        return TInspectorKind::Set;
    case TTypeKind::Boolean:
        return TInspectorKind::Boolean;
    case TTypeKind::String:
        return TInspectorKind::String;
    case TTypeKind::Color:
        return TInspectorKind::Color;
    case TTypeKind::Cursor:
        return TInspectorKind::Cursor;
    case TTypeKind::Class:
        // Bitmaps are split off from other objects because Row makes a Class row read-only and
        // expands it into sub-rows, while a Bitmap row is one value.
        return IsBitmapProperty(p) ? TInspectorKind::Bitmap : TInspectorKind::Class;
    case TTypeKind::Component:
        return TInspectorKind::Component;
    case TTypeKind::Method:
        return TInspectorKind::Method;
    }
    return TInspectorKind::Integer;
}

// Ignores case. The characters are taken as unsigned because std::tolower is undefined for
// negative values other than EOF.
bool NameLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

// The methods the form's events are bound to, in the order first met.
std::vector<std::string> MethodsInUse(const TComponent& root) {
    std::vector<std::string> names;
    auto collect = [&](const TComponent& c) {
        const TClassInfo* info = c.ClassInfo();
        if (!info) return;
        for (const TPropInfo* p : info->Properties()) {
            if (p->Kind != TTypeKind::Method) continue;
            const std::string name = root.MethodName(p->GetMethod(&c));
            // Several events may share one method, and names that differ only in case count as the
            // same. The first spelling met is kept.
            if (!name.empty() && std::none_of(names.begin(), names.end(),
                                              [&](const auto& n) { return SameText(n, name); }))
                names.push_back(name);
        }
    };
    collect(root);
    for (int i = 0; i < root.ComponentCount(); ++i)
        collect(*root.Components(i));
    return names;
}

// The names a reference property can choose from, the root first. A null cls accepts every
// component. Unnamed child components are left out, since a choice is made by name.
std::vector<std::string> ComponentsOfClass(const TComponent& root, const TClassInfo* cls) {
    std::vector<std::string> names;
    auto fits = [cls](const TComponent& c) {
        return !cls || (c.ClassInfo() && c.ClassInfo()->InheritsFrom(*cls));
    };
    if (fits(root)) names.push_back(root.Name());
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (fits(*root.Components(i)) && !root.Components(i)->Name().empty())
            names.push_back(root.Components(i)->Name());
    return names;
}

std::vector<std::string> ChoicesOf(const TPropInfo& p, const TComponent& root) {
    switch (p.Kind) {
    case TTypeKind::Boolean:
        return {"False", "True"};
    case TTypeKind::Enumeration:
        return p.Enum ? p.Enum->Names : std::vector<std::string>{};
    case TTypeKind::Color:
        return ColorIdentNames();
    case TTypeKind::Component:
        return ComponentsOfClass(root, p.PropClass);
    default:
        break;
    }
    // The remaining kinds offer the names in their identifier map; without a map the list stays
    // empty.
    std::vector<std::string> names;
    if (const TIdentMap* map = p.Idents())
        for (const auto& entry : map->Entries)
            names.push_back(entry.second);
    return names;
}

class TRowBuilder {
public:
    TRowBuilder(TInspectorPage page, const TComponent& root) : FPage(page), FRoot(root) {}

    // The rows of one level: objects are the selected components or their sub-objects.
    void Level(const std::vector<const TObject*>& objects, const std::string& prefix, int depth) {
        for (const TPropInfo* p : Common(objects, depth)) {
            // Runs parallel to objects: each object is read through its own class's descriptor, as
            // the classes may differ. No entry is null, because Common has already found the
            // property in every object.
            std::vector<const TPropInfo*> props;
            for (const TObject* o : objects)
                props.push_back(o->ClassInfo()->FindProperty(p->Name));
            Row(objects, props, prefix, depth);
        }
    }

    std::vector<TInspectorRow> Rows;

private:
    bool Shows(const TPropInfo& p, int depth, bool several) const {
        // Events of sub-objects belong to their owner, which binds them itself.
        if (p.Kind == TTypeKind::Method) return FPage == TInspectorPage::Events && depth == 0;
        // Class properties are turned away here too, so the Events page never goes below depth 0.
        if (FPage == TInspectorPage::Events) return false;
        // Names are unique: several components cannot share one.
        return !(several && depth == 0 && SameText(p.Name, "Name"));
    }

    std::vector<const TPropInfo*> Common(const std::vector<const TObject*>& objects,
                                         int depth) const {
        std::vector<const TPropInfo*> common;
        // Needs at least one object. InspectorRowsOf returns early on an empty selection, and Row
        // goes down only with one sub-object for each object.
        const TClassInfo* first = objects.front()->ClassInfo();
        if (!first) return common;
        for (const TPropInfo* p : first->Properties()) {
            if (!Shows(*p, depth, objects.size() > 1)) continue;
            const bool everywhere =
                std::all_of(objects.begin() + 1, objects.end(), [&](const TObject* o) {
                    const TPropInfo* q =
                        o->ClassInfo() ? o->ClassInfo()->FindProperty(p->Name) : nullptr;
                    // The name alone isn't enough: a property that is an integer in one class and
                    // a string in another can't share a row.
                    return q && q->Kind == p->Kind;
                });
            if (everywhere) common.push_back(p);
        }
        std::stable_sort(common.begin(), common.end(), [](const TPropInfo* a, const TPropInfo* b) {
            return NameLess(a->Name, b->Name);
        });
        return common;
    }

    void Row(const std::vector<const TObject*>& objects, const std::vector<const TPropInfo*>& props,
             const std::string& prefix, int depth) {
        const TPropInfo& p = *props.front();
        TInspectorRow row;
        row.Path = prefix + p.Name;
        row.Name = p.Name;
        row.Depth = depth;
        row.Kind = KindOf(p);
        row.TypeName = p.TypeName;
        // A sub-object is changed through the rows below it, so its own row takes no input.
        row.ReadOnly = !IsWritable(p) || row.Kind == TInspectorKind::Class;
        row.Value = PropertyValueText(*objects.front(), p, FRoot);
        // Stops at the first difference: for values 3, 3 and 5 the row turns Mixed at the third
        // object, and the value is then blanked instead of showing the first object's.
        for (std::size_t i = 1; i < objects.size() && !row.Mixed; ++i)
            row.Mixed = PropertyValueText(*objects[i], *props[i], FRoot) != row.Value;
        if (row.Mixed) row.Value.clear();
        // Text holds the string itself, beside the form that PropertyValueText gives it in Value.
        if (p.Kind == TTypeKind::String && !row.Mixed) row.Text = p.GetStr(objects.front());
        row.Choices = p.Kind == TTypeKind::Method ? Methods() : ChoicesOf(p, FRoot);
        row.HasChildren = row.Kind == TInspectorKind::Class || row.Kind == TInspectorKind::Set;
        // Added before going deeper, so that the parent precedes its children. The row is moved
        // from here and must not be used below.
        Rows.push_back(std::move(row));

        if (p.Kind == TTypeKind::Set && p.Enum) {
            Elements(objects, props, prefix + p.Name + ".", depth + 1);
        } else if (KindOf(p) == TInspectorKind::Class) {
            std::vector<const TObject*> subs;
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (const TObject* sub = props[i]->GetObj(objects[i])) subs.push_back(sub);
            // All or nothing: if one object has no sub-object here, none is expanded, since Level
            // would have nothing to compare for it.
            if (subs.size() == objects.size()) Level(subs, prefix + p.Name + ".", depth + 1);
        }
    }

    void Elements(const std::vector<const TObject*>& objects,
                  const std::vector<const TPropInfo*>& props, const std::string& prefix,
                  int depth) {
        const TPropInfo& p = *props.front();
        // Bit n of the ordinal stands for element n: an ordinal of 5 makes elements 0 and 2 True
        // and element 1 False. The limit of 32 keeps the shift within that many bits.
        for (std::size_t bit = 0; bit < p.Enum->Names.size() && bit < 32; ++bit) {
            auto has = [&](std::size_t i) { return (props[i]->GetOrd(objects[i]) >> bit) & 1; };
            TInspectorRow row;
            row.Name = p.Enum->Names[bit];
            row.Path = prefix + row.Name;
            row.Depth = depth;
            row.Kind = TInspectorKind::SetElement;
            row.TypeName = "Boolean";
            // An element is written by rewriting the whole set, so it is as writable as the set.
            row.ReadOnly = !IsWritable(p);
            row.Value = has(0) ? "True" : "False";
            for (std::size_t i = 1; i < objects.size() && !row.Mixed; ++i)
                row.Mixed = has(i) != has(0);
            if (row.Mixed) row.Value.clear();
            row.Choices = {"False", "True"};
            Rows.push_back(std::move(row));
        }
    }

    // Looked up once: every event row offers the same methods.
    const std::vector<std::string>& Methods() {
        // The optional tells "not looked up yet" from "looked up, none found", so a form without
        // bound events isn't searched again for every row.
        if (!FMethods) FMethods = MethodsInUse(FRoot);
        return *FMethods;
    }

    TInspectorPage FPage;
    const TComponent& FRoot;
    std::optional<std::vector<std::string>> FMethods;
};

} // namespace

std::vector<TInspectorRow> InspectorRowsOf(const std::vector<TComponent*>& objects,
                                           TInspectorPage page, const TComponent& root) {
    if (objects.empty()) return {};
    TRowBuilder builder(page, root);
    builder.Level(std::vector<const TObject*>(objects.begin(), objects.end()), "", 0);
    // A member isn't moved out implicitly on return; without std::move the whole list would be
    // copied.
    return std::move(builder.Rows);
}
