// SPDX-License-Identifier: MIT
#pragma once
// The SDL host's event steps that need no window: draining SDL's queue with pointer moves
// merged, and the keys that close a window.
#include <SDL.h>
#include <functional>

// Takes every event SDL has queued (the caller pumps the system's queue into it) and hands
// each to deliver, in order. A run of pointer moves of one window with the same buttons held comes
// as its last move, its relative motion summed: only where the pointer ended up matters to a form.
void TakePendingEvents(const std::function<void(const SDL_Event&)>& deliver);

// Ctrl+W or Ctrl+Q pressed (without Alt or the system key).
bool IsCloseKey(const SDL_Event& event);
