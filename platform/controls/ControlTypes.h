// SPDX-License-Identifier: MIT
#pragma once
// What controls share: the error they raise, pointer buttons and shift state, anchors, drag
// modes, cursors, the event types of the pointer, the runtime generations and named regions.
#include "platform/components/MethodEvent.h"
#include "platform/components/Set.h"
#include "platform/regions/Region.h"

#include <stdexcept>
#include <string>

// Raised for what a control cannot do: bounds whose edges lie past the int range, a parent
// inside the control itself, a form larger than a surface may be.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateElem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElem>;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

using TMouseEvent = TMethodEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, int, int>;
using TDragDropEvent = TMethodEvent<TObject*, TObject*, int, int>;
using TDragOverEvent = TMethodEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TEndDragEvent = TMethodEvent<TObject*, TObject*, int, int>;

// The two runtime generations differ in what a control can publish and how it is stored.
enum class TVclGeneration { Vcl30, Vcl50 };

// A named part of a control that answers the pointer on its own, in the control's coordinates.
struct TControlRegion {
    std::string Name; // as tools show it, such as "TOP"
    TRegion Pixels;   // the part's pixels
};
