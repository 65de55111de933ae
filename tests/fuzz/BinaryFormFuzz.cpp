// SPDX-License-Identifier: MIT
// The binary form reader on any bytes, then everything FormPipeline.h checks.
#include "FormPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFormObject tree;
    try {
        tree = ReadBinaryForm(data, size, "input");
    } catch (const EFormFileError& e) {
        FUZZ_CHECK(e.FileName() == "input" && e.Where() == EFormFileError::wOffset);
        FUZZ_CHECK(e.Position() <= size);
        return 0;
    }
    form_fuzz::CheckTree(tree, {std::vector<std::uint8_t>(data, data + size), TFormFormat::Binary});
    return 0;
}
