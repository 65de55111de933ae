// SPDX-License-Identifier: MIT
#pragma once
// The tree of the items a reader feeds it.
#include "platform/streaming/format/FormSink.h"

#include <vector>

// What the readers feed to give back a whole tree.
class TFormTreeBuilder : public TFormSink {
public:
    void BeginObject(TFormObject&& header) override;
    void Property(TFormProperty&& property) override;
    void EndObject(TFormSpelling&& footer) override;

    // The root, once it has ended.
    TFormObject TakeRoot() { return std::move(FRoot); }

private:
    // Hands the properties gathered so far to the innermost open object.
    void GiveProperties();

    TFormObject FRoot;
    // The objects begun and not yet ended. Only the innermost takes children, so the others
    // stay where they are.
    std::vector<TFormObject*> FOpen;
    // The innermost open object's properties as they come, handed over in one exactly sized
    // block: the tree keeps no room to spare, and nothing moves while a list grows.
    std::vector<TFormProperty> FProperties;
};
