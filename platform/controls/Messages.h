// SPDX-License-Identifier: MIT
#pragma once
// Control messages: a numbered notice with two arguments and a result, handled by the control's
// WndProc. Handlers are virtual functions named after the message; an override that wants the
// inherited handling calls the base class's handler itself.
#include "platform/gdi/Rect.h"

#include <cstdint>

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_PARENTFONTCHANGED = CM_BASE + 8;      // 0xB008
constexpr unsigned CM_VISIBLECHANGED = CM_BASE + 11;        // 0xB00B
constexpr unsigned CM_ENABLEDCHANGED = CM_BASE + 12;        // 0xB00C
constexpr unsigned CM_FONTCHANGED = CM_BASE + 14;           // 0xB00E
constexpr unsigned CM_TEXTCHANGED = CM_BASE + 18;           // 0xB012
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;            // 0xB013
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;            // 0xB014
constexpr unsigned CM_SHOWHINTCHANGED = CM_BASE + 34;       // 0xB022
constexpr unsigned CM_PARENTSHOWHINTCHANGED = CM_BASE + 35; // 0xB023
// The form's pointer routing: a left press and release on the same control, sent just before
// the release itself.
constexpr unsigned CM_CLICK = CM_BASE + 0x100;

// Pointer messages, sent by the form to the control that gets the pointer: WParam holds the
// shift state (TShiftState bits), LParam the point in the control's client coordinates
// (MouseMessagePoint). A double-click message is the second press of a double click.
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;

static_assert(sizeof(std::intptr_t) >= 8, "a point takes two 32-bit halves of LParam");

// x in the low 32 bits, y in the high ones: every int point fits.
inline std::intptr_t MouseMessageParam(TPoint p) {
    return static_cast<std::intptr_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) |
                                      static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.Y))
                                          << 32);
}
inline TPoint MouseMessagePoint(std::intptr_t lParam) {
    const auto bits = static_cast<std::uint64_t>(lParam);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))};
}
