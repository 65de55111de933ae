// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/StrictCheck.h"

#include "platform/streaming/binding/ComponentReader.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/binding/NamesToKeep.h"
#include "platform/streaming/binding/StagingForm.h"
#include "platform/streaming/format/FormTreeBuilder.h"

#include <optional>
#include <utility>

namespace {

// Reads the file's items into a staging form, a child of the root at a time: each is dropped
// once read, unless a later object may name it.
class TStrictReading : public TFormSink {
public:
    TStrictReading(TForm& staging, const std::string& fileName, const TNamesToKeep& keep)
        : FFileName(fileName), FKeep(keep), FReader(staging, fileName, {.Strict = true}) {}

    void BeginObject(TFormObject&& header) override {
        if (++FDepth == 1) {
            CheckFormRoot(header, FFileName);
            FRoot = std::move(header);
            return;
        }
        if (FDepth == 2) {
            ReadRoot();
            FChild.emplace();
        }
        FChild->BeginObject(std::move(header));
    }

    void Property(TFormProperty&& property) override {
        if (FDepth == 1)
            FRoot.Properties.push_back(std::move(property));
        else
            FChild->Property(std::move(property));
    }

    void EndObject(TFormSpelling&& footer) override {
        if (--FDepth == 0) {
            ReadRoot();
            return;
        }
        FChild->EndObject(std::move(footer));
        if (FDepth > 1) return;
        TFormObject child = FChild->TakeRoot();
        FChild.reset();
        const bool named = FKeep.KeepsAny(child);
        FReader.Child(std::move(child));
        if (!named) FReader.DropLastChild();
    }

    void Finish() { FReader.Finish(); }

private:
    // Once the root's properties are all in: at its first child, or at its end.
    void ReadRoot() {
        if (FRootRead) return;
        FRootRead = true;
        FReader.Root(std::move(FRoot));
    }

    const std::string& FFileName;
    const TNamesToKeep& FKeep;
    TComponentStreamReader FReader;
    int FDepth = 0;
    TFormObject FRoot;
    bool FRootRead = false;
    std::optional<TFormTreeBuilder> FChild;
};

} // namespace

void CheckFormStrictly(const TForm& form, const std::vector<std::uint8_t>& bytes,
                       const std::string& fileName) {
    // The first reading raises what the file's syntax refuses, which a load raises before it
    // reads any component.
    const TNamesToKeep keep = TNamesToKeep::Of(std::vector<std::uint8_t>(bytes), fileName);
    TStagingForm staging(form);
    TStrictReading reading(staging, fileName, keep);
    ReadFormData(std::vector<std::uint8_t>(bytes), fileName, reading);
    reading.Finish();
}
