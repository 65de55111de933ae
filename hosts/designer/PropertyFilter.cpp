// SPDX-License-Identifier: MIT
#include "hosts/designer/PropertyFilter.h"

#include <algorithm>
#include <cctype>

namespace {

// Finds which property rows survive the filter: each row whose path holds the text, by a
// case-blind search, is marked, and then the chain of parents above it.
bool ContainsAnyCase(const std::string& text, const std::string& part) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

} // namespace

std::vector<bool> RowsMatching(const std::vector<TPropertyGridRow>& rows,
                               const std::string& filter) {
    std::vector<bool> shown(rows.size(), filter.empty());
    if (filter.empty()) return shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!ContainsAnyCase(rows[i].Path, filter)) continue;
        shown[i] = true;
        // Its parents are the nearest rows above it of each lower depth.
        int depth = rows[i].Depth;
        // The walk climbs one ancestor at a time and stops at depth 0: for depths 0, 1, 1, 2 with
        // the last matching, it marks the second 1 and then the 0.
        for (std::size_t j = i; j-- > 0 && depth > 0;)
            if (rows[j].Depth < depth) {
                shown[j] = true;
                depth = rows[j].Depth;
            }
    }
    return shown;
}
