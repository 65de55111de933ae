// SPDX-License-Identifier: MIT
#pragma once
// A host form as a form window's target: pointer input goes to the form's mouse entry points,
// the window's size becomes the form's client size, and each frame is what the form repainted.
#include "hosts/FormWindowTarget.h"
#include "hosts/HostForm.h"

#include <cstdint>

// Drives one host form for as long as a window shows it.
class THostFormWindowTarget : public TFormWindowTarget {
public:
    // Takes the form's double-click timing from it, so that only the window system makes a
    // press a double click, and has the whole form painted in the first frame; the destructor
    // gives the form back its steady clock.
    explicit THostFormWindowTarget(THostForm& form);
    ~THostFormWindowTarget() override;
    THostFormWindowTarget(const THostFormWindowTarget&) = delete;
    THostFormWindowTarget& operator=(const THostFormWindowTarget&) = delete;

    // The window options that show the form: its caption, client size and place.
    TFormWindowOptions WindowOptions() const;

    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void Resize(int width, int height) override;
    TFormFrame Frame() override;

private:
    THostForm& FForm;
    std::int64_t FTime = 0;
};
