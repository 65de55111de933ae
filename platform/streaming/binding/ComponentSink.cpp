// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/ComponentSink.h"

#include <utility>

// After the first failure every later step is skipped, while depth and child trees are still
// tracked to the file's end.
template <typename TStep> void TComponentSink::Step(TStep step) {
    if (FFailure) return;
    try {
        step();
    } catch (...) {
        FFailure = std::current_exception();
    }
}

void TComponentSink::BeginObject(TFormObject&& header) {
    if (++FDepth == 1) {
        FRootClassName = header.ClassName;
        FRootPosition = header.Position;
        // Checked before the move below takes the header's contents.
        Step([&] { CheckFormRoot(header, FFileName); });
        FRoot = std::move(header);
        return;
    }
    // The root is depth 1, its child 2, a grandchild 3: only depth 2 starts a new builder, deeper
    // objects join it.
    if (FDepth == 2) {
        ReadRoot();
        FChild.emplace();
    }
    FChild->BeginObject(std::move(header));
}

void TComponentSink::Property(TFormProperty&& property) {
    if (FDepth == 1)
        FRoot.Properties.push_back(std::move(property));
    else
        FChild->Property(std::move(property));
}

void TComponentSink::EndObject(TFormSpelling&& footer) {
    if (--FDepth == 0) {
        // Reads a root that had no children; otherwise does nothing.
        ReadRoot();
        Step([&] { FReader.RootEnd(std::move(footer)); });
        return;
    }
    FChild->EndObject(std::move(footer));
    if (FDepth == 1) ChildEnded();
}

void TComponentSink::Finish() {
    if (FFailure) std::rethrow_exception(FFailure);
    FReader.Finish();
}

void TComponentSink::ReadRoot() {
    // Called for each child, but FRoot is moved out the first time.
    if (FRootRead) return;
    FRootRead = true;
    Step([&] { FReader.Root(std::move(FRoot)); });
}

void TComponentSink::ChildEnded() {
    TFormObject child = FChild->TakeRoot();
    FChild.reset();
    Step([&] {
        // Asked before child is moved away; without FKeep nothing is dropped.
        const bool named = !FKeep || FKeep->KeepsAny(child);
        FReader.Child(std::move(child));
        if (!named) FReader.DropLastChild();
    });
}
