// SPDX-License-Identifier: MIT
#pragma once
// The form as the platform paints it, shown 1:1 or enlarged 2x to 4x by nearest neighbour, and
// what designing adds on top: grid dots on the form's bare area, the grab handles of the
// selection, the rubber band and the regions overlay. Only the area the form repainted is
// uploaded to the texture. Pointer input that falls on the form goes to the session, and a
// drag that began there stays with it until the buttons are released; held at the view's edge,
// it scrolls the view.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/ImageTexture.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// dsShift, dsCtrl and dsAlt of SDL's key modifiers, and of the keys held now.
unsigned DesignShiftOf(Uint16 mod);
unsigned DesignShiftNow();

// A palette class's bitmap as the window holds it; no texture when the class has none.
struct TPaletteBitmap {
    ImTextureID Texture = nullptr;
    int Width = 0;
    int Height = 0;
};
using TPaletteBitmaps = std::function<TPaletteBitmap(const std::string& className)>;

class TFormView {
public:
    // Non-visual components show as their class's palette bitmap, from bitmapOf.
    TFormView(TDesignerContext& context, TPaletteBitmaps bitmapOf)
        : FContext(context), FBitmapOf(std::move(bitmapOf)) {}

    // Takes what the form repainted and brings it to the texture. Once a frame, before the UI.
    // True when the texture changed.
    bool UpdatePixels();
    // Draws the form at ImGui's cursor in the current window, then the overlays.
    void Draw();
    // A pointer event of the window: true when it was the form's.
    bool HandlePointer(const SDL_Event& event);
    // The window point lies on the form as last drawn, and no popup covers the window.
    bool Over(int x, int y) const;
    // A drag that began on the form goes on.
    bool Dragging() const { return FHeldButtons != 0; }
    // A right click asked for the context menu (once); the control under it is selected.
    bool TakeMenuRequest();
    // A drag holds the pointer at the view's edge, which scrolls the view a frame at a time.
    bool ScrollingAtEdge() const { return FEdgeScroll; }

    int Zoom = 1;
    bool ShowGrid = true;
    bool ShowRegions = false;

private:
    void Upload(const TDesignPixels& pixels, const TDesignRect& area);
    SDL_Point FormPoint(int x, int y) const;
    ImVec2 Screen(int x, int y) const;
    void DrawRegions(ImDrawList& list);
    void DrawSelection(ImDrawList& list);
    void DrawRubberBand(ImDrawList& list);
    void ScrollAtEdge();
    void DrawNonVisual(ImDrawList& list);
    void DrawGuides(ImDrawList& list);
    void PickForMenu(const SDL_Point& at);
    const TSelectionView& Selection();

    TDesignerContext& FContext;
    TPaletteBitmaps FBitmapOf;
    TTexture FTexture;
    int FWidth = 0;
    int FHeight = 0;
    bool FGridShown = false;
    std::uint32_t FBackground = 0;
    std::vector<std::uint32_t> FStaging;
    // Where the form was drawn, and the part of it the window showed, in window pixels.
    ImVec2 FOrigin{0, 0};
    ImVec2 FVisibleMin{0, 0};
    ImVec2 FVisibleMax{0, 0};
    Uint32 FHeldButtons = 0;
    bool FEdgeScroll = false;
    bool FMenuWanted = false;
    bool FDoubleClick = false; // the left button went down a second time
    bool FPointerInside = false;
    std::uint64_t FSelectionGeneration = ~0ull;
    TSelectionView FSelection;
    std::uint64_t FRegionsGeneration = ~0ull;
    std::vector<TOverlayRegion> FRegions;
    std::uint64_t FNonVisualGeneration = ~0ull;
    std::vector<TNonVisualView> FNonVisual;
};
