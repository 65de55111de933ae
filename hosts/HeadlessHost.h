// SPDX-License-Identifier: MIT
#pragma once
// The headless host: a form painted into its own off-screen surface, driven by scripted events
// (EventScript.h) the way a message loop drives a window: each event goes to the form's mouse
// entry points, then whatever it invalidated is painted.
#include "hosts/EventScript.h"
#include "hosts/HostForm.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class THeadlessHost {
public:
    explicit THeadlessHost(TEventSink sink = &PrintEventLine);
    ~THeadlessHost();

    THostForm& Form() { return *FForm; }

    // Loads a form file ("-": standard input) and paints the whole form.
    void LoadFromFile(const std::string& path);
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

    // One event, then the paint it made due.
    void Dispatch(const TScriptEvent& event);
    void Replay(const std::vector<TScriptEvent>& events);

    // The client area as painted so far.
    const TSurface& Surface() const { return FForm->Surface(); }

private:
    std::unique_ptr<THostForm> FForm;
    std::int64_t FTime = 0;
};

// Each pixel becomes a zoom x zoom block; no smoothing. Raises std::invalid_argument for a zoom
// below 1 or a result larger than a bitmap may be.
TSurface ZoomSurface(const TSurface& source, int zoom);
