// SPDX-License-Identifier: MIT
#include "designer/PropertyGrid.h"

#include "designer/PropertyValue.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Turns the published properties of the selected components into the flat list of rows that one
// page of the grid shows. PropertyGridRowsOf hands the components to a row builder, which keeps
// the properties they have in common, adds a row for each and descends into sub-objects and set
// elements, so that a row is followed directly by its sub-rows. The properties kept from the form
// file are inserted afterwards, because their places are found by searching the rows already
// there. Where the components differ in a value, their shared row is marked mixed and its value
// left empty. The helpers before the builder supply kinds, name order and the choices offered.
TPropertyGridKind KindOf(const TPropInfo& p) {
    switch (p.Kind) {
    case TTypeKind::Integer:
        return TPropertyGridKind::Integer;
    case TTypeKind::Enumeration:
        return TPropertyGridKind::Enumeration;
    case TTypeKind::Set:
        return TPropertyGridKind::Set;
    case TTypeKind::Boolean:
        return TPropertyGridKind::Boolean;
    case TTypeKind::String:
        return TPropertyGridKind::String;
    case TTypeKind::Color:
        return TPropertyGridKind::Color;
    case TTypeKind::Cursor:
        return TPropertyGridKind::Cursor;
    case TTypeKind::Class:
        // A bitmap gets a kind of its own, which keeps Row from listing its properties as sub-rows
        // and from making it read-only as it does a class row.
        return IsBitmapProperty(p) ? TPropertyGridKind::Bitmap : TPropertyGridKind::Class;
    case TTypeKind::Component:
        return TPropertyGridKind::Component;
    case TTypeKind::Method:
        return TPropertyGridKind::Method;
    }
    return TPropertyGridKind::Integer;
}

// Compares without regard to case, so "align" comes before "Caption". The characters are taken as
// unsigned because tolower is undefined for negative values other than EOF.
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
            // The root turns the method into its name; an event for which it gives no name adds
            // nothing. Names equal by SameText are listed once.
            const std::string name = root.MethodName(p->GetMethod(&c));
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

// Without a class every component fits. The root comes first, then its components in their own
// order; those without a name are passed over, as there is nothing to refer to them by.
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
    // The kinds left over offer the identifiers of the property's map, if it has one; otherwise
    // the list is empty.
    std::vector<std::string> names;
    if (const TIdentMap* map = p.Idents())
        for (const auto& entry : map->Entries)
            names.push_back(entry.second);
    return names;
}

// Collects the rows in Rows, where the sub-rows of a row follow it directly with a greater Depth.
// Insert relies on this to find where a level ends. The root is held by reference and has to
// outlive the builder.
class TRowBuilder {
public:
    TRowBuilder(TPropertyGridPage page, const TComponent& root) : FPage(page), FRoot(root) {}

    // The rows of one level: objects are the selected components or their sub-objects.
    void Level(const std::vector<const TObject*>& objects, const std::string& prefix, int depth) {
        for (const TPropInfo* p : Common(objects, depth)) {
            // Each object is read through the property entry of its own class, since the selected
            // classes may differ. Common has already made sure that every one of them has the
            // property, so no entry is null here.
            std::vector<const TPropInfo*> props;
            for (const TObject* o : objects)
                props.push_back(o->ClassInfo()->FindProperty(p->Name));
            Row(objects, props, prefix, depth);
        }
    }

    // The properties that every object keeps as its form file had them, each where its name
    // puts it: under the class row its dotted name starts with (Font.Quality), else on the top
    // level; those named like events (OnCreate = FormCreate) on the events page.
    void Kept(const std::vector<TComponent*>& objects) {
        std::vector<std::vector<TKeptProperty>> kept;
        for (const TComponent* o : objects)
            kept.push_back(TLoadedForm::KeptProperties(*o));
        // Going through the first object's properties is enough: one that it does not keep cannot
        // be kept by all.
        for (const TKeptProperty& k : kept.front()) {
            // Skips the property when exactly one of the two holds: it is an event, or the page is
            // the events page.
            if (IsKeptEvent(k) != (FPage == TPropertyGridPage::Events)) continue;
            TPropertyGridRow row = KeptRow(k);
            // The test also sets Mixed as it goes. It stops at the first object without the
            // property, but then the row is dropped, so an unfinished Mixed does no harm.
            const bool everywhere = std::all_of(
                kept.begin() + 1, kept.end(), [&](const std::vector<TKeptProperty>& of) {
                    const auto same = std::find_if(of.begin(), of.end(), [&](const auto& o) {
                        return SameText(o.Name, k.Name);
                    });
                    row.Mixed = row.Mixed || (same != of.end() && same->Value != k.Value);
                    return same != of.end();
                });
            if (!everywhere) continue;
            if (row.Mixed) row.Value = row.Text = "";
            Insert(std::move(row));
        }
    }

    std::vector<TPropertyGridRow> Rows;

private:
    // OnCreate = FormCreate passes. Once fails on its small third letter, a dotted name fails on
    // its dot, and a quoted text fails because it is not an identifier.
    static bool IsKeptEvent(const TKeptProperty& k) {
        return k.Name.size() > 2 && SameText(k.Name.substr(0, 2), "On") &&
               std::isupper(static_cast<unsigned char>(k.Name[2])) &&
               k.Name.find('.') == std::string::npos && IsIdentifier(k.Value);
    }

    static TPropertyGridRow KeptRow(const TKeptProperty& k) {
        TPropertyGridRow row;
        row.Path = row.Name = k.Name;
        row.Value = k.Value;
        row.ReadOnly = row.Kept = true;
        if (IsKeptEvent(k)) {
            // An event's row leaves Text empty; the method's name is in Value.
            row.Kind = TPropertyGridKind::Method;
            return row;
        }
        // A value no kind of row fits shows as its text, as does what text cannot hold.
        row.Kind = TPropertyGridKind::String;
        row.Text = k.Value;
        TFormValue value;
        try {
            value = ParseValueText(k.Value);
        } catch (const std::exception&) {
            // Text that cannot be parsed is still shown, as the string row set up above.
            return row;
        }
        if (const std::optional<TPropertyGridKind> kind = KeptKindOf(value.Kind)) {
            row.Kind = *kind;
            // For a string, Value keeps the spelling of the form file and Text gets the characters
            // it stands for: 'Save' with its quotes becomes Save. The other kinds are shown from
            // Value alone.
            row.Text = *kind == TPropertyGridKind::String ? value.StringAsUtf8() : "";
        }
        return row;
    }

    // The kind of row a kept value shows as; none for lists, collections, binary data and floats.
    static std::optional<TPropertyGridKind> KeptKindOf(TFormValueKind kind) {
        // With no kind returned, KeptRow leaves its string row and the raw text in place.
        switch (kind) {
        case TFormValueKind::Integer:
            return TPropertyGridKind::Integer;
        case TFormValueKind::String:
            return TPropertyGridKind::String;
        case TFormValueKind::Ident:
            return TPropertyGridKind::Enumeration;
        case TFormValueKind::Boolean:
            return TPropertyGridKind::Boolean;
        case TFormValueKind::Set:
            return TPropertyGridKind::Set;
        default:
            return std::nullopt;
        }
    }

    // Among the rows of its level, in alphabetical order.
    void Insert(TPropertyGridRow row) {
        // Until an owner is found, the range is the whole list and the level is the top one.
        std::size_t begin = 0, end = Rows.size();
        int depth = 0;
        // Tries the longest owner first: for A.B.C it looks for a class row A.B and then for A.
        // The test for a dot above 0 keeps dot - 1 from wrapping round.
        for (std::size_t dot = row.Path.rfind('.'); dot != std::string::npos && dot > 0;
             dot = row.Path.rfind('.', dot - 1)) {
            const std::string owner = row.Path.substr(0, dot);
            const auto it = std::find_if(Rows.begin(), Rows.end(), [&](const TPropertyGridRow& r) {
                return r.Kind == TPropertyGridKind::Class && SameText(r.Path, owner);
            });
            // If no owner has a class row, the property stays on the top level under its full
            // dotted name.
            if (it == Rows.end()) continue;
            // The range covers the owner's sub-rows, however deep. With the owner at index 4 and
            // depth 0, and rows 5 to 9 deeper than it, begin is 5, depth is 1 and end becomes 10.
            begin = static_cast<std::size_t>(it - Rows.begin()) + 1;
            depth = it->Depth + 1;
            end = begin;
            while (end < Rows.size() && Rows[end].Depth >= depth)
                ++end;
            row.Name = row.Path.substr(dot + 1);
            break;
        }
        row.Depth = depth;
        // Before the first row of the level that comes after it, past the sub-rows of others.
        std::size_t at = begin;
        // Among Charset, Color, Name and Size, the name Quality stops at Size. A row with an equal
        // name is passed, so the new one goes after it; if no later name is found, at reaches end
        // and the row closes its level.
        while (at < end && (Rows[at].Depth != depth || !NameLess(row.Name, Rows[at].Name)))
            ++at;
        Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    }

    bool Shows(const TPropInfo& p, int depth, bool several) const {
        // Events of sub-objects belong to their owner, which binds them itself.
        if (p.Kind == TTypeKind::Method) return FPage == TPropertyGridPage::Events && depth == 0;
        // Events have been dealt with above, so whatever is left belongs to the other page.
        if (FPage == TPropertyGridPage::Events) return false;
        // Names are unique: several components cannot share one.
        return !(several && depth == 0 && SameText(p.Name, "Name"));
    }

    // The properties of the first object that all the others have too, under the same name and
    // with the same kind. The list of objects must not be empty.
    std::vector<const TPropInfo*> Common(const std::vector<const TObject*>& objects,
                                         int depth) const {
        std::vector<const TPropInfo*> common;
        const TClassInfo* first = objects.front()->ClassInfo();
        if (!first) return common;
        for (const TPropInfo* p : first->Properties()) {
            if (!Shows(*p, depth, objects.size() > 1)) continue;
            const bool everywhere =
                std::all_of(objects.begin() + 1, objects.end(), [&](const TObject* o) {
                    const TPropInfo* q =
                        o->ClassInfo() ? o->ClassInfo()->FindProperty(p->Name) : nullptr;
                    return q && q->Kind == p->Kind;
                });
            if (everywhere) common.push_back(p);
        }
        // Insert counts on this order when it looks for the place of a kept property.
        std::stable_sort(common.begin(), common.end(), [](const TPropInfo* a, const TPropInfo* b) {
            return NameLess(a->Name, b->Name);
        });
        return common;
    }

    // Adds the row of one property and then everything below it. The first object supplies the
    // name, type and choices; props[i] is the entry to read objects[i] with.
    void Row(const std::vector<const TObject*>& objects, const std::vector<const TPropInfo*>& props,
             const std::string& prefix, int depth) {
        const TPropInfo& p = *props.front();
        TPropertyGridRow row;
        row.Path = prefix + p.Name;
        row.Name = p.Name;
        row.Depth = depth;
        row.Kind = KindOf(p);
        row.TypeName = p.TypeName;
        // A class row cannot be set as a whole; its sub-rows are edited instead.
        row.ReadOnly = !IsWritable(p) || row.Kind == TPropertyGridKind::Class;
        row.Value = PropertyValueText(*objects.front(), p, FRoot);
        // Values are compared as form text, and the loop ends at the first that differs from the
        // first object's.
        for (std::size_t i = 1; i < objects.size() && !row.Mixed; ++i)
            row.Mixed = PropertyValueText(*objects[i], *props[i], FRoot) != row.Value;
        if (row.Mixed) row.Value.clear();
        if (p.Kind == TTypeKind::String && !row.Mixed) row.Text = p.GetStr(objects.front());
        row.Choices = p.Kind == TTypeKind::Method ? Methods() : ChoicesOf(p, FRoot);
        row.HasChildren =
            row.Kind == TPropertyGridKind::Class || row.Kind == TPropertyGridKind::Set;
        // Added before its sub-rows, which have to follow it. The row is moved from here, so the
        // code below asks the property again for its kind.
        Rows.push_back(std::move(row));

        if (p.Kind == TTypeKind::Set && p.Enum) {
            Elements(objects, props, prefix + p.Name + ".", depth + 1);
        } else if (KindOf(p) == TPropertyGridKind::Class) {
            std::vector<const TObject*> subs;
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (const TObject* sub = props[i]->GetObj(objects[i])) subs.push_back(sub);
            // If one object has no sub-object here, none of the sub-rows are shown: Level needs
            // one for every selected component.
            if (subs.size() == objects.size()) Level(subs, prefix + p.Name + ".", depth + 1);
        }
    }

    void Elements(const std::vector<const TObject*>& objects,
                  const std::vector<const TPropInfo*>& props, const std::string& prefix,
                  int depth) {
        const TPropInfo& p = *props.front();
        // The set is read as the bits of a number, element 0 being the lowest: 5 is binary 101, so
        // elements 0 and 2 are True and element 1 is False. Names past the 32nd get no row.
        for (std::size_t bit = 0; bit < p.Enum->Names.size() && bit < 32; ++bit) {
            auto has = [&](std::size_t i) { return (props[i]->GetOrd(objects[i]) >> bit) & 1; };
            TPropertyGridRow row;
            row.Name = p.Enum->Names[bit];
            row.Path = prefix + row.Name;
            row.Depth = depth;
            row.Kind = TPropertyGridKind::SetElement;
            row.TypeName = "Boolean";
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
        // Filled at the first event row, so a page without events does not search the form. A form
        // with no bound methods leaves an empty list that still counts as looked up.
        if (!FMethods) FMethods = MethodsInUse(FRoot);
        return *FMethods;
    }

    TPropertyGridPage FPage;
    const TComponent& FRoot;
    std::optional<std::vector<std::string>> FMethods;
};

} // namespace

std::vector<TPropertyGridRow> PropertyGridRowsOf(const std::vector<TComponent*>& objects,
                                                 TPropertyGridPage page, const TComponent& root) {
    // Both Level and Kept take the first object without asking whether there is one.
    if (objects.empty()) return {};
    TRowBuilder builder(page, root);
    builder.Level(std::vector<const TObject*>(objects.begin(), objects.end()), "", 0);
    builder.Kept(objects);
    // Rows is a member, which a plain return would copy; the builder is not used again.
    return std::move(builder.Rows);
}
