// SPDX-License-Identifier: MIT
#include "hosts/RenderPng.h"

#include "hosts/HeadlessHost.h"
#include "platform/graphics/PngFile.h"

// Repaints a form in full and saves its surface, directly at zoom 1 and through an enlarged copy
// otherwise. A bad zoom raises before SavePng is called.
void RenderFormToPng(TForm& form, const std::string& pngPath, int zoom) {
    form.Invalidate();
    form.ProcessPaint();
    if (zoom == 1)
        SavePng(form.Surface(), pngPath);
    else
        SavePng(ZoomSurface(form.Surface(), zoom), pngPath);
}

TFormLoadReport RenderFormFileToPng(const std::string& formPath, const std::string& pngPath,
                                    int zoom, const TFormReadOptions& options) {
    THeadlessHost host([](const std::string&) {});
    // Loads straight into the form to get the report; RenderFormToPng does the painting.
    const TFormLoadReport report = LoadFormFromFileWithReport(host.Form(), formPath, options);
    RenderFormToPng(host.Form(), pngPath, zoom);
    return report;
}
