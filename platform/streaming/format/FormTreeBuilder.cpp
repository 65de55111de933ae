// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormTreeBuilder.h"

#include <iterator>

// Grows the tree from begin, property and end calls, with a stack of pointers to the open objects.
// Properties wait in a buffer that goes to the innermost object before a child opens or the object
// ends.
void TFormTreeBuilder::BeginObject(TFormObject&& header) {
    if (FOpen.empty()) {
        FRoot = std::move(header);
        FOpen.push_back(&FRoot);
        return;
    }
    GiveProperties();
    std::vector<TFormObject>& siblings = FOpen.back()->Children;
    // This may move earlier siblings in memory, but those have ended, so FOpen holds no pointer to
    // them.
    siblings.push_back(std::move(header));
    FOpen.push_back(&siblings.back());
}

void TFormTreeBuilder::Property(TFormProperty&& property) {
    FProperties.push_back(std::move(property));
}

void TFormTreeBuilder::EndObject(TFormSpelling&& footer) {
    GiveProperties();
    FOpen.back()->Footer = std::move(footer);
    FOpen.pop_back();
}

void TFormTreeBuilder::GiveProperties() {
    if (FProperties.empty()) return;
    std::vector<TFormProperty>& properties = FOpen.back()->Properties;
    properties.insert(properties.end(), std::make_move_iterator(FProperties.begin()),
                      std::make_move_iterator(FProperties.end()));
    FProperties.clear();
}
