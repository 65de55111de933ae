// SPDX-License-Identifier: MIT
#include "platform/components/Persistent.h"

#include "platform/components/Errors.h"
#include "platform/components/TypeInfo.h"

#include <string>

// Creates the class information on first use, and supplies the default end of a copy, an
// EConvertError naming the run-time classes of both objects.
const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TPersistent", &TObject::StaticClassInfo());
    return info;
}

void TPersistent::Assign(const TPersistent* source) {
    // AssignTo is called through source, so null must stop here.
    if (!source) throw EConvertError(std::string("Cannot assign a nil to a ") + ClassName());
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " +
                        dest->ClassName());
}
