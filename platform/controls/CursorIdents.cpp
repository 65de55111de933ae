// SPDX-License-Identifier: MIT
#include "platform/controls/CursorIdents.h"

#include "platform/components/TypeInfo.h"
#include "platform/controls/ControlTypes.h"

// Hands the identifier registry one table for the type name TCursor, pairing each listed cursor
// constant with its own spelling, so a new cursor needs a row here to be known by name.
void RegisterCursorIdents() {
    // The initializer of a local static runs once, even when first calls race, so later calls
    // reach no registration. Should it throw, the next call tries again.
    static const bool done = [] {
        RegisterIntegerIdents(
            {"TCursor", {{crDefault, "crDefault"},     {crNone, "crNone"},
                         {crArrow, "crArrow"},         {crCross, "crCross"},
                         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
                         {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
                         {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
                         {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
                         {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},
                         {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
                         {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
                         {crAppStart, "crAppStart"},   {crHelp, "crHelp"},
                         {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"}}});
        return true;
    }();
    (void)done;
}
