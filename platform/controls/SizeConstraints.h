// SPDX-License-Identifier: MIT
#pragma once
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/TypeInfo.h"

// Size limits of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    // Negative values count as 0; a minimum above the maximum lifts the maximum.
    void SetMaxHeight(int value);
    void SetMaxWidth(int value);
    void SetMinHeight(int value);
    void SetMinWidth(int value);

    void Assign(const TPersistent* source) override;

    int ConstrainWidth(int width) const;
    int ConstrainHeight(int height) const;

    TNotifyEvent OnChange;

private:
    void Change();

    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};
