// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/StrictCheck.h"

#include "platform/streaming/binding/ComponentSink.h"
#include "platform/streaming/binding/NamesToKeep.h"
#include "platform/streaming/binding/StagingForm.h"
#include "platform/streaming/format/FormFile.h"

void CheckFormStrictly(const TForm& form, const std::vector<std::uint8_t>& bytes,
                       const std::string& fileName) {
    // The first reading raises what the file's syntax refuses, which a load raises before it
    // reads any component.
    const TNamesToKeep keep = TNamesToKeep::Of(bytes, fileName);
    TStagingForm staging(form);
    TComponentStreamReader reader(staging, fileName, {.Strict = true});
    TComponentSink sink(reader, fileName, &keep);
    ReadFormData(bytes, fileName, sink);
    sink.Finish();
}
