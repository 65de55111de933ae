// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/LoadReport.h"

#include "platform/components/TypeInfo.h"
#include "platform/streaming/binding/ForeignComponent.h"

#include <algorithm>
#include <numeric>

int TFormLoadReport::PlaceholderCount() const {
    return std::accumulate(Placeholders.begin(), Placeholders.end(), 0,
                           [](int sum, const TPlaceholderClass& c) { return sum + c.Count; });
}

TFormLoadReport PlaceholderReport(const TComponent& root) {
    TFormLoadReport report;
    report.Placeholders = PlaceholderClasses(root);
    report.Note = PlaceholderNote(report.Placeholders);
    return report;
}

TFormLoadReport LoadFormFromBytesWithReport(TForm& form, const std::vector<std::uint8_t>& bytes,
                                            const std::string& fileName,
                                            const TFormReadOptions& options) {
    const std::string rootClassName = LoadFormFromBytes(form, bytes, fileName, options);
    TFormLoadReport report = PlaceholderReport(form);
    report.RootClassName = rootClassName;
    return report;
}

TFormLoadReport LoadFormFromFileWithReport(TForm& form, const std::string& path,
                                           const TFormReadOptions& options) {
    const std::string rootClassName = LoadFormFromFile(form, path, options);
    TFormLoadReport report = PlaceholderReport(form);
    report.RootClassName = rootClassName;
    return report;
}
