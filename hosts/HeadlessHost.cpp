// SPDX-License-Identifier: MIT
#include "hosts/HeadlessHost.h"

#include "platform/files/FileErrors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/format/FormFile.h"

#include <stdexcept>

// Drives one form from scripted events: each goes to the matching mouse entry point of the form,
// and the paint it made due follows at once, so the surface is up to date before the next event is
// looked at. Loading ends the same way, with a full repaint. FTime is the form's only clock here
// and moves on at each reading. ZoomSurface stands apart and works on any finished surface.
THeadlessHost::THeadlessHost(TEventSink sink)
    : FForm(std::make_unique<THostForm>(std::move(sink))) {
    // A script says where it means a double click (dblclick); two presses in a row are never
    // taken for one by timing, however fast the replay runs.
    FForm->SetClock([this] { return FTime += TForm::DoubleClickTime + 1; });
}

// A declared destructor leaves the class without move operations and the unique_ptr rules out
// copies, so the this that the clock holds cannot go stale.
THeadlessHost::~THeadlessHost() = default;

void THeadlessHost::LoadFromFile(const std::string& path) {
    // The bytes are read before the form is touched: a failed read leaves both form and surface
    // alone.
    LoadFromBytes(ReadFormFileBytes(path), ReadingName(path));
}

void THeadlessHost::LoadFromBytes(const std::vector<std::uint8_t>& bytes,
                                  const std::string& fileName) {
    // When this raises, the two calls below are skipped and the surface keeps its last picture.
    FForm->LoadFromBytes(bytes, fileName);
    FForm->Invalidate();
    FForm->ProcessPaint();
}

void THeadlessHost::Dispatch(const TScriptEvent& event) {
    switch (event.Command) {
    case TScriptCommand::Move:
        // Scripts have no words for held keys or buttons, so the shift state is empty even between
        // a down and its up.
        FForm->MouseMove({}, event.X, event.Y);
        break;
    case TScriptCommand::Down:
        FForm->MouseDown(event.Button, {}, event.X, event.Y);
        break;
    case TScriptCommand::Up:
        FForm->MouseUp(event.Button, {}, event.X, event.Y);
        break;
    case TScriptCommand::DoubleClick:
        // Needs its own entry point, since the clock keeps two Down events from ever pairing up.
        FForm->DoubleClick(mbLeft, {}, event.X, event.Y);
        break;
    case TScriptCommand::Leave:
        FForm->MouseLeaveForm();
        break;
    case TScriptCommand::Paint:
        FForm->Invalidate();
        break;
    }
    FForm->ProcessPaint();
}

void THeadlessHost::Replay(const std::vector<TScriptEvent>& events) {
    for (const TScriptEvent& event : events)
        Dispatch(event);
}

TSurface ZoomSurface(const TSurface& source, int zoom) {
    if (zoom < 1) throw std::invalid_argument("zoom must be a whole number from 1 up");
    // Widened before multiplying: 40000 pixels at zoom 100000 make 4000000000, too large for an
    // int.
    const long long width = static_cast<long long>(source.Width()) * zoom;
    const long long height = static_cast<long long>(source.Height()) * zoom;
    if (const std::string error = SurfaceSizeError(width, height); !error.empty())
        throw std::invalid_argument("zoom " + std::to_string(zoom) + ": image size " + error);
    TSurface zoomed(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < zoomed.Height(); ++y) {
        // Integer division repeats rows: at zoom 3, rows 0 to 2 read source row 0 and row 3 reads
        // source row 1.
        const std::uint32_t* from = source.Row(y / zoom);
        std::uint32_t* to = zoomed.Row(y);
        for (int x = 0; x < zoomed.Width(); ++x)
            to[x] = from[x / zoom];
    }
    return zoomed;
}
