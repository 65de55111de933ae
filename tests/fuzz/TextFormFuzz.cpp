// SPDX-License-Identifier: MIT
// The text form reader on any bytes, then everything FormPipeline.h checks.
#include "FormPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    TFormObject tree;
    try {
        tree = ReadTextForm(std::string(bytes.begin(), bytes.end()), "input");
    } catch (const EFormFileError& e) {
        FUZZ_CHECK(e.FileName() == "input" && e.Where() == EFormFileError::wLine);
        return 0;
    }
    form_fuzz::CheckTree(tree, {bytes, TFormFormat::Text});
    return 0;
}
