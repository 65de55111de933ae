// SPDX-License-Identifier: MIT
#pragma once
// A brush: colour and style, with a platform brush handle made on demand for FillRgn.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/gdi/Handles.h"
#include "platform/graphics/Color.h"

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TPersistent {
public:
    TBrush() = default;
    ~TBrush() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes nothing.
    static const TClassInfo& StaticClassInfo();

    TColor Color() const { return FColor; }
    // Always leaves the brush solid, also when the colour does not change: a fill that follows
    // a clear text background must paint.
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

    // A solid or null brush for the current colour and style, owned by this brush; it stays
    // valid until the next change or the destruction of the brush.
    HBRUSH Handle();

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    HBRUSH FHandle = 0;
};
