// SPDX-License-Identifier: MIT
#include "hosts/designer/ImageTexture.h"

#include <cstdint>
#include <vector>

// Turns pixel data into SDL textures the caller owns. MakeImageTexture checks the image, gets its
// texture from MakeFormTexture and fills it with an opaque copy of the pixels.
TTexture MakeFormTexture(SDL_Renderer* renderer, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    TTexture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

TTexture MakeImageTexture(SDL_Renderer* renderer, const TDesignImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    // The signs are tested before count is relied on, as a negative size would convert to a huge
    // number.
    if (image.Width <= 0 || image.Height <= 0 || image.Pixels.size() < count) return nullptr;
    TTexture texture = MakeFormTexture(renderer, image.Width, image.Height);
    if (!texture) return nullptr;
    // The platform's pixels leave their alpha byte unused.
    std::vector<std::uint32_t> opaque(image.Pixels.begin(), image.Pixels.begin() + count);
    // Sets the alpha byte and keeps the colour: 0x00123456 becomes 0xFF123456.
    for (std::uint32_t& pixel : opaque)
        pixel |= 0xFF000000u;
    // The pitch is in bytes: a row 16 pixels wide takes 64.
    SDL_UpdateTexture(texture.get(), nullptr, opaque.data(),
                      image.Width * static_cast<int>(sizeof(std::uint32_t)));
    return texture;
}
