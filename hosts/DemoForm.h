// SPDX-License-Identifier: MIT
#pragma once
// The demo form (examples/demo.dfm), built into the binary so that `zarnbutton demo` runs from
// anywhere.
#include <cstdint>
#include <span>

std::span<const std::uint8_t> DemoFormData();
inline constexpr const char* kDemoFormName = "demo.dfm";
