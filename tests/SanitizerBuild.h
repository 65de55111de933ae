// SPDX-License-Identifier: MIT
#pragma once
// Whether this test program was built with AddressSanitizer, whose allocator reserves far more
// address space than any limit a test sets on it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
