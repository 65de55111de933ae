// SPDX-License-Identifier: MIT
#pragma once
#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

#include <memory>

// A control without a window: it paints on its root's surface through Canvas, whose origin is
// the control's top-left and whose clip is what shows of it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    TCanvas* Canvas() const { return FCanvas.get(); }

    // Paint with the canvas clipped to the area.
    void PaintControl(const TRect& area) override;
    void SurfaceChanged() override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};
