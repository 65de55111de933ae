// SPDX-License-Identifier: MIT
#pragma once
// The writing half of component streaming; FormStreaming.h has the public calls.
#include "platform/components/Component.h"
#include "platform/streaming/FormTree.h"

#include <memory>
#include <vector>

class TComponentWriter;

// What the writer makes of components of one root, as if no file had been read: their properties
// in declaration order, as the stored rules and defaults call for. A control that a file nests
// in a foreign component has its Left and Top inside that component's, as the file has them.
class TPropertyWriter {
public:
    explicit TPropertyWriter(const TComponent& root);
    ~TPropertyWriter();

    // Raises EFormFileError for a value the format has no name for.
    std::vector<TFormProperty> Written(const TComponent& component);

private:
    std::unique_ptr<TComponentWriter> FWriter;
};
