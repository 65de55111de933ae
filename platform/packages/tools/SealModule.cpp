// SPDX-License-Identifier: MIT
// zarn_seal MODULE: stores the module's digest in its digest note (ModuleDigest.h), the last step
// of building every module.
#include "platform/files/FileErrors.h"
#include "platform/files/SaveFile.h"
#include "platform/packages/ModuleDigest.h"
#include "platform/packages/ModuleFile.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarn_seal MODULE\n");
        return 2;
    }
    try {
        TBytes bytes = ReadFileBytes(argv[1]);
        SealModule(bytes, argv[1]);
        SaveFile(argv[1], bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarn_seal: %s\n", e.what());
        return 1;
    }
    return 0;
}
