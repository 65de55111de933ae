// SPDX-License-Identifier: MIT
#pragma once
#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

#include <memory>

// A parent that draws itself: after the erase, Paint draws on Canvas (origin at the control's
// top-left, clipped as a graphic control's is), then the children are painted over it.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    TCanvas* Canvas() const { return FCanvas.get(); }

    void SurfaceChanged() override;

protected:
    virtual void Paint() {}
    void PaintWindow(const TRect& area) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};
