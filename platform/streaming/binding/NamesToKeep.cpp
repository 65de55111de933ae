// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/NamesToKeep.h"

#include "platform/components/NameHash.h"
#include "platform/components/TypeInfo.h"
#include "platform/streaming/format/FormFile.h"

#include <algorithm>

namespace {

bool IsNameProperty(const TFormProperty& property) {
    return property.Value.IsString() && SameText(property.Name, "Name");
}

// The hashes of the names given to components and of the identifiers properties hold.
class TNameGatherer : public TFormSink {
public:
    void BeginObject(TFormObject&& header) override { Given(header.Name); }
    void Property(TFormProperty&& property) override {
        if (property.Value.Kind == TFormValueKind::Ident)
            Named.push_back(TNameHash()(property.Value.Text));
        else if (IsNameProperty(property))
            Given(property.Value.StringAsUtf8());
    }
    void EndObject(TFormSpelling&&) override {}

    std::vector<std::size_t> GivenNames;
    std::vector<std::size_t> Named;

private:
    // An empty name is no component's: any number may have it.
    void Given(std::string_view name) {
        if (!name.empty()) GivenNames.push_back(TNameHash()(name));
    }
};

void SortUnique(std::vector<std::size_t>& hashes) {
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

} // namespace

TNamesToKeep TNamesToKeep::Of(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    TNameGatherer gatherer;
    ReadFormData(bytes, fileName, gatherer);
    std::vector<std::size_t>& given = gatherer.GivenNames;
    std::sort(given.begin(), given.end());
    TNamesToKeep keep;
    keep.FHashes = std::move(gatherer.Named);
    for (std::size_t i = 1; i < given.size(); ++i)
        if (given[i] == given[i - 1]) keep.FHashes.push_back(given[i]);
    SortUnique(keep.FHashes);
    return keep;
}

bool TNamesToKeep::Keeps(std::string_view name) const {
    return std::binary_search(FHashes.begin(), FHashes.end(), TNameHash()(name));
}

bool TNamesToKeep::KeepsAny(const TFormObject& object) const {
    if (Keeps(object.Name)) return true;
    for (const TFormProperty& p : object.Properties)
        if (IsNameProperty(p) && Keeps(p.Value.StringAsUtf8())) return true;
    return std::any_of(object.Children.begin(), object.Children.end(),
                       [this](const TFormObject& child) { return KeepsAny(child); });
}
