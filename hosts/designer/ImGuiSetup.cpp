// SPDX-License-Identifier: MIT
#include "hosts/designer/ImGuiSetup.h"

#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace {

constexpr float kFontPixels = 13;

// The desktop's sans face as fontconfig names it, when ImGui's loader reads its format
// (TrueType outlines, alone or in a collection); empty otherwise.
std::vector<std::uint8_t> SansFontData() {
    std::string file;
    try {
        file = AcquireFont("sans-serif", 0, {})->File();
    } catch (const std::runtime_error&) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    const std::string_view tag(reinterpret_cast<const char*>(data.data()),
                               std::min<std::size_t>(data.size(), 4));
    const bool trueType = tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "ttcf";
    return trueType ? data : std::vector<std::uint8_t>{};
}

} // namespace

TImGuiSetup::TImGuiSetup(SDL_Window* window, SDL_Renderer* renderer, float scale)
    : FFontData(SansFontData()) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing is written beside the form files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // A blinking caret would need a frame twice a second.
    io.ConfigInputTextCursorBlink = false;
    // Keys move among the widgets, and Escape closes an open list or menu.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsLight();
    ImGui::GetStyle().ScaleAllSizes(scale);
    // Drawn at the pixel size of the scale, snapped to whole pixels: crisp at 1x and 2x.
    ImFontConfig font;
    font.OversampleH = 1;
    font.OversampleV = 1;
    font.PixelSnapH = true;
    font.FontDataOwnedByAtlas = false;
    const float pixels = std::round(kFontPixels * scale);
    if (!FFontData.empty()) {
        std::snprintf(font.Name, sizeof font.Name, "sans %.0f px", pixels);
        io.Fonts->AddFontFromMemoryTTF(FFontData.data(), static_cast<int>(FFontData.size()), pixels,
                                       &font);
    } else {
        font.SizePixels = pixels;
        io.Fonts->AddFontDefault(&font);
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

TImGuiSetup::~TImGuiSetup() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}
