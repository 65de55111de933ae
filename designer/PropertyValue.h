// SPDX-License-Identifier: MIT
#pragma once
// Property values as the designer shows and takes them: in the text form's syntax, read and
// written through the published-property registry, so every change goes through the property's
// writer. Errors raise EDesignError with a reason.
#include "platform/components/Component.h"
#include "platform/components/TypeInfo.h"
#include "platform/streaming/format/FormTree.h"
#include "platform/text/Identifier.h"

#include <string>

// Where a dotted path leads: "Font.Style.fsBold" names element fsBold of the Style of the Font.
struct TPropertyTarget {
    TObject* Owner = nullptr; // the object that publishes Prop
    const TPropInfo* Prop = nullptr;
    int Element = -1; // ordinal of a set element; -1 for the property itself
};
TPropertyTarget ResolvePath(TObject& object, const std::string& path);
// The same walk over class information alone: nullptr when the path names no property.
const TPropInfo* FindPropertyPath(const TClassInfo& info, const std::string& path);

bool IsBitmapProperty(const TPropInfo& prop);
bool IsWritable(const TPropInfo& prop);

// The value as the text form writes it; see TPropertyGridRow::Value.
std::string PropertyValueText(const TObject& object, const TPropInfo& prop, const TComponent& root);
// One value in the text form's syntax.
std::string FormValueText(const TFormValue& value);
TFormValue ParseValueText(const std::string& text);

// A value converted for one target, ready to be written: an ordinal (for a set element 0 or 1),
// a string, a component (null for none) or a method.
struct TPropertyValue {
    std::int64_t Ordinal = 0;
    std::string Text;
    TComponent* Component = nullptr;
    TMethod Method;
};
// Changes nothing but may give the root a method of that name. Component references are looked
// up among the root and its components, methods are bound by name through the root.
TPropertyValue ConvertValue(const TPropertyTarget& target, const TFormValue& value,
                            TComponent& root);
// Sets the property (or the set element) through its writer.
void WriteValue(const TPropertyTarget& target, const TPropertyValue& value);
