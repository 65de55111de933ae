// SPDX-License-Identifier: MIT
#pragma once
// The size of the processor's largest cache, for code that changes its way of writing memory
// once a block of data no longer fits.
#include <cstddef>

// In bytes: from the kernel's description of the first processor's caches where it has one,
// else from the C library; 8 MiB when neither tells.
std::size_t LargestCacheBytes();
