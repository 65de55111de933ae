// SPDX-License-Identifier: MIT
#pragma once
// The ImGui context and its two backends on the host's window and renderer, with the desktop's
// sans font (fontconfig) at the scale's pixel size and the style grown by the scale. ImGui's
// loader reads TrueType outlines only: with another kind of face the built-in font stays.
#include <SDL.h>
#include <cstdint>
#include <vector>

class TImGuiSetup {
public:
    TImGuiSetup(SDL_Window* window, SDL_Renderer* renderer, float scale);
    ~TImGuiSetup();
    TImGuiSetup(const TImGuiSetup&) = delete;
    TImGuiSetup& operator=(const TImGuiSetup&) = delete;

private:
    std::vector<std::uint8_t> FFontData; // the atlas reads it while it is built
};
