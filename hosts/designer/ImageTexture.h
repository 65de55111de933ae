// SPDX-License-Identifier: MIT
#pragma once
// Pictures the session hands out (palette bitmaps, glyph thumbnails) as textures of the
// window's renderer, drawn opaque as the platform paints them.
#include "designer/DesignSession.h"

#include <SDL.h>
#include <imgui.h>
#include <memory>

struct TTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TTexture = std::unique_ptr<SDL_Texture, TTextureDeleter>;

// A streaming texture of the size given, opaque, scaled by nearest neighbour; none on failure.
TTexture MakeFormTexture(SDL_Renderer* renderer, int width, int height);
// The image as an opaque texture; none for an empty image.
TTexture MakeImageTexture(SDL_Renderer* renderer, const TDesignImage& image);

inline ImTextureID TextureId(const TTexture& texture) {
    return static_cast<ImTextureID>(texture.get());
}
