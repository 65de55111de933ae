// SPDX-License-Identifier: MIT
#include "platform/gdi/CacheSize.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kDefaultBytes = std::size_t{8} << 20;

// "32768K" or "1M" (the kernel's cache size format) in bytes; 0 when unreadable.
std::size_t ReadSize(const std::string& path) {
    std::ifstream in(path);
    unsigned long long value = 0;
    char unit = 0;
    if (!(in >> value)) return 0;
    in >> unit;
    if (unit == 'K') value <<= 10;
    if (unit == 'M') value <<= 20;
    if (unit == 'G') value <<= 30;
    return static_cast<std::size_t>(value);
}

// The kernel's view, cache by cache: the processor's own word, also inside virtual machines
// whose C library derives odd figures from the processor identification.
std::size_t FromSysfs() {
    std::size_t largest = 0;
    for (int index = 0; index < 16; ++index) {
        const std::string cache =
            "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
        std::ifstream type(cache + "type");
        std::string kind;
        if (!(type >> kind)) break;
        if (kind == "Instruction") continue;
        const std::size_t size = ReadSize(cache + "size");
        if (size > largest) largest = size;
    }
    return largest;
}

std::size_t FromLibrary() {
    long largest = 0;
#if defined(_SC_LEVEL3_CACHE_SIZE)
    for (int name : {_SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL4_CACHE_SIZE}) {
        const long size = sysconf(name);
        if (size > largest) largest = size;
    }
#endif
    return static_cast<std::size_t>(largest);
}

} // namespace

std::size_t LargestCacheBytes() {
    if (const std::size_t bytes = FromSysfs()) return bytes;
    if (const std::size_t bytes = FromLibrary()) return bytes;
    return kDefaultBytes;
}
