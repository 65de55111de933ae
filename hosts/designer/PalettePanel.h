// SPDX-License-Identifier: MIT
#pragma once
// The component palette: a page per palette page of the loaded packages, a button per class
// with its palette bitmap and its class name as the hint, the packages that failed to load with
// their errors. Choosing a class makes the next click or drag on the form place one.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/FormView.h"
#include "hosts/designer/ImageTexture.h"

#include <string>
#include <vector>

class TPalettePanel {
public:
    TPalettePanel(TDesignerContext& context, std::vector<std::string> packageErrors);
    void Draw();
    // What the panel needs of the window's height.
    float Height() const;
    // The class's palette bitmap; no texture when the palette has none for it.
    TPaletteBitmap BitmapOf(const std::string& className) const;

private:
    struct TClassButton {
        std::string ClassName;
        std::string Hint;
        TTexture Bitmap;
        int Width = 0;
        int Height = 0;
    };
    struct TPage {
        std::string Name;
        std::vector<TClassButton> Classes;
    };

    TDesignerContext& FContext;
    std::vector<TPage> FPages;
    std::vector<std::string> FPackageErrors;
};
