// SPDX-License-Identifier: MIT
#pragma once
// A form file's items read into components as they come: each child of the root goes to the
// component reader once it is complete, while its parsed properties are still in cache, so the
// file's whole tree is never held.
#include "platform/streaming/binding/ComponentReader.h"
#include "platform/streaming/binding/NamesToKeep.h"
#include "platform/streaming/format/FormSink.h"
#include "platform/streaming/format/FormTreeBuilder.h"

#include <exception>
#include <optional>
#include <string>

// Feeds the reader; a root that is no form is refused as a load refuses it. What the reader
// raises waits until the file has been read to its end, so that a syntax error anywhere in the
// file comes first, as it does when the tree is read whole before any component.
class TComponentSink : public TFormSink {
public:
    // keep: when given, each child of the root that no later object may name is dropped once
    // read (TComponentStreamReader::DropLastChild).
    TComponentSink(TComponentStreamReader& reader, const std::string& fileName,
                   const TNamesToKeep* keep = nullptr)
        : FReader(reader), FFileName(fileName), FKeep(keep) {}

    void BeginObject(TFormObject&& header) override;
    void Property(TFormProperty&& property) override;
    void EndObject(TFormSpelling&& footer) override;

    // Once the file's reader is through: raises what the component reader raised, else ends
    // the load (TComponentStreamReader::Finish).
    void Finish();

    // The class of the file's root, once it has begun.
    const std::string& RootClassName() const { return FRootClassName; }
    // Where the file's root begins, once it has.
    const TFormPosition& RootPosition() const { return FRootPosition; }

private:
    // Once the root's properties are all in: at its first child, or at its end.
    void ReadRoot();
    void ChildEnded();
    // Runs a step of the reader unless one has failed already; keeps its error for Finish.
    template <typename TStep> void Step(TStep step);

    TComponentStreamReader& FReader;
    const std::string& FFileName;
    const TNamesToKeep* FKeep;
    int FDepth = 0;
    TFormObject FRoot;
    std::string FRootClassName;
    TFormPosition FRootPosition;
    bool FRootRead = false;
    std::optional<TFormTreeBuilder> FChild;
    std::exception_ptr FFailure;
};
