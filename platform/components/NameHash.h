// SPDX-License-Identifier: MIT
#pragma once
// Component names equal but for ASCII case, as owners look them up, hashed and compared without
// an upper-cased copy.
#include <cstddef>
#include <cstdint>
#include <string_view>

// Hashes a name as its ASCII upper case.
struct TNameHash {
    // The same for names equal but for ASCII case.
    std::size_t operator()(std::string_view name) const {
        std::uint64_t hash = 14695981039346656037u; // FNV-1a
        for (char c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        }
        return static_cast<std::size_t>(hash);
    }
};

// Compares names but for ASCII case, without a locale.
struct TNameEqual {
    // Whether a and b are equal but for ASCII case.
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Upper(a[i]) != Upper(b[i])) return false;
        return true;
    }

private:
    static char Upper(char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
};
