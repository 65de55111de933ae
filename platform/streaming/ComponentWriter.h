#pragma once
// The writing half of component streaming; FormStreaming.h has the public calls.
#include "platform/components/Component.h"
#include "platform/streaming/FormTree.h"

#include <vector>

// The properties the writer makes of a component of root's, as if no file had been read: in
// declaration order, as the stored rules and defaults call for. A control that a file nests in
// a foreign component has its Left and Top inside that component's, as the file has them.
// Raises EFormFileError for a value the format has no name for.
std::vector<TFormProperty> WrittenProperties(const TComponent& root, const TComponent& component);
