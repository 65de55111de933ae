// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormTreeBuilder.h"

void TFormTreeBuilder::BeginObject(TFormObject&& header) {
    if (FOpen.empty()) {
        FRoot = std::move(header);
        FOpen.push_back(&FRoot);
        return;
    }
    std::vector<TFormObject>& siblings = FOpen.back()->Children;
    siblings.push_back(std::move(header));
    FOpen.push_back(&siblings.back());
}

void TFormTreeBuilder::Property(TFormProperty&& property) {
    FOpen.back()->Properties.push_back(std::move(property));
}

void TFormTreeBuilder::EndObject(TFormSpelling&& footer) {
    FOpen.back()->Footer = std::move(footer);
    FOpen.pop_back();
}
