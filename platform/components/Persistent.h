// SPDX-License-Identifier: MIT
#pragma once
// Objects that can be copied onto each other and streamed. By default a copy is refused:
// Assign asks the source to AssignTo the destination, and the base AssignTo raises.
#include "platform/components/Object.h"

class TPersistent : public TObject {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes nothing.
    static const TClassInfo& StaticClassInfo();

    // Copies source into this object; raises EConvertError when neither side knows how.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};
