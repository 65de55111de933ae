// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the hosts tests: a sink that collects event lines, byte strings, fixtures.
#include "hosts/HostForm.h"

#include <cstdint>
#include <string>
#include <vector>

struct TLineCollector {
    std::vector<std::string> Lines;
    TEventSink Sink() {
        return [this](const std::string& line) { Lines.push_back(line); };
    }
};

inline std::vector<std::uint8_t> BytesOf(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline std::string HostsData(const std::string& name) {
    return std::string(ZARN_TEST_DATA) + "/hosts/" + name;
}
