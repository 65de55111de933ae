#pragma once
// Control messages: a numbered notice with two arguments and a result, handled by the control's
// WndProc. Handlers are virtual functions named after the message; an override that wants the
// inherited handling calls the base class's handler itself.
#include <cstdint>

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_PARENTFONTCHANGED = CM_BASE + 8; // 0xB008
constexpr unsigned CM_VISIBLECHANGED = CM_BASE + 11;   // 0xB00B
constexpr unsigned CM_ENABLEDCHANGED = CM_BASE + 12;   // 0xB00C
constexpr unsigned CM_FONTCHANGED = CM_BASE + 14;      // 0xB00E
constexpr unsigned CM_TEXTCHANGED = CM_BASE + 18;      // 0xB012
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;       // 0xB013
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;       // 0xB014
