// The text form reader on any bytes, then everything FormPipeline.h checks.
#include "FormPipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFormObject tree;
    try {
        tree = ReadTextForm(text, "input");
    } catch (const EFormFileError& e) {
        FUZZ_CHECK(e.FileName() == "input" && e.Where() == EFormFileError::wLine);
        return 0;
    }
    form_fuzz::CheckTree(tree, &text);
    return 0;
}
