// SPDX-License-Identifier: MIT
// The module's digest note (ModuleDigest.h), linked into every module with a zero digest that
// zarn_seal fills in after linking.
#include "platform/packages/ModuleDigest.h"

namespace {

struct TDigestNote {
    std::uint32_t OwnerSize = 5;
    std::uint32_t DigestSize = std::tuple_size_v<TDigest>;
    std::uint32_t Type = kDigestNoteType;
    char Owner[8] = "Zarn";
    std::uint8_t Digest[std::tuple_size_v<TDigest>] = {};
};

[[gnu::used, gnu::section(".note.zarn.digest"), gnu::aligned(4)]] const TDigestNote gDigestNote;

} // namespace
