// SPDX-License-Identifier: MIT
#pragma once
// Components of classes that no loaded package and not the platform registered, and inherited or
// inline objects, whose ancestor (the form or frame they come from) is never at hand: the form
// reader keeps each as a foreign component, which holds its object header and every property as
// the file held them (ReadObject.h) and writes them back unchanged. One with bounds (Left, Top,
// Width and Height as integers) is a foreign control: it takes part in painting order and hit
// testing, and it may be moved and resized, which changes only those four properties. It paints
// as a placeholder: a frame and its class name, clipped to its bounds, in colours no real control
// uses. Foreign components publish their name (and a control its bounds) and nothing else; every
// other property is kept, read-only.
//
// A foreign control is a parent: what the file nests in it (a TPanel holding a TKvZarnButton)
// stands inside it, at the file's position, painted over the placeholder and clipped to it, and
// moves with it. A control that the file nests in a foreign component without bounds (the page
// of a page control) stands in the nearest parent above, at the same position; the file keeps
// it where it was.
#include "platform/components/Component.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/binding/ReadObject.h"

#include <string>
#include <vector>

// What both kinds of foreign component hold.
class TForeignObject {
public:
    virtual ~TForeignObject() = default;

    // The class the file names ("TLabel"), as the writer writes it back.
    const std::string& ForeignClassName() const { return FRead.Node.ClassName; }
    // An inherited or inline object of a class that is registered: kept because its ancestor is
    // not at hand, not because its class is missing.
    bool AncestorMissing() const { return FAncestorMissing; }
    void SetAncestorMissing(bool value) { FAncestorMissing = value; }
    // An inherited object comes from its ancestor, whose name it keeps: the form cannot rename
    // or drop it.
    bool Inherited() const { return FRead.Node.Inherited; }

    TReadObject& Read() { return FRead; }
    const TReadObject& Read() const { return FRead; }

private:
    TReadObject FRead;
    bool FAncestorMissing = false;
};

class TForeignComponent : public TComponent, public TForeignObject {
public:
    explicit TForeignComponent(TComponent* owner) : TComponent(owner) {}

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes Name only.
    static const TClassInfo& StaticClassInfo();
};

class TForeignControl : public TCustomControl, public TForeignObject {
public:
    explicit TForeignControl(TComponent* owner) : TCustomControl(owner) {}

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes Name, Left, Top, Width and Height.
    static const TClassInfo& StaticClassInfo();

    static constexpr TColor FillColor = 0xF0DCFF; // pale pink
    static constexpr TColor FrameColor = clFuchsia;
    static constexpr TColor TextColor = clPurple;

protected:
    void Paint() override;
};

// The foreign part of a component; nullptr for a component of a class the platform knows.
TForeignObject* AsForeign(TComponent* component);
const TForeignObject* AsForeign(const TComponent* component);

// Whether the file gives an object all four bounds as integers of the int range: a foreign one
// becomes a control.
bool HasBounds(const TFormObject& node);

// One class among a form's placeholders.
struct TPlaceholderClass {
    std::string ClassName; // as the file spells it
    int Count = 0;         // components of it kept as placeholders
    // An inherited or inline object, whose ancestor is never at hand (its class may be known).
    bool AncestorMissing = false;
};

// The classes of the placeholders among root's components (a frame's included), each once per
// kind, in the order the file first names it.
std::vector<TPlaceholderClass> PlaceholderClasses(const TComponent& root);

// One line on the placeholders among root's components, "3 components of classes this platform
// lacks were kept as placeholders: TLabel (2), TPanel", classes in the order the file names them;
// inherited and inline objects of known classes are counted apart. Empty when there are none.
std::string PlaceholderNote(const TComponent& root);
// The same line on classes as PlaceholderClasses gives them.
std::string PlaceholderNote(const std::vector<TPlaceholderClass>& classes);
