// SPDX-License-Identifier: MIT
// Design scripts on a small form: whatever a script does, or wherever it stops, its saves and
// the form read back and every step undoes and redoes.
#include "DesignFuzz.h"
#include "designer/DesignScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The script's folder, holding a small glyph for `glyph PATH dot.bmp`; gone at exit.
class TScriptFolder {
public:
    TScriptFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "design-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        FPath = pattern;
        // A 2 x 1 BMP at 24 bits: one red and one blue pixel.
        static const unsigned char kDot[] = {
            'B', 'M', 62,  0,   0, 0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header
            40,  0,   0,   0,   2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, // size, 2 x 1, 24 bits
            0,   0,   0,   0,   8, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, // no compression, 8 bytes
            0,   0,   0,   0,   0, 0, 0, 0,                           // no palette
            0,   0,   255, 255, 0, 0, 0, 0};                          // red, blue, padding
        std::ofstream(FPath / "dot.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(kDot), sizeof kDot);
    }
    ~TScriptFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    std::string Script() const { return (FPath / "fuzz.design").string(); }

private:
    std::filesystem::path FPath;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScriptFolder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Files are named inside the script's folder only: no device, no file of the system.
    if (text.find('/') != std::string::npos) return 0;
    TDesignSession& session = design_fuzz::FreshSession();
    std::vector<TFormFileBytes> saves;
    try {
        saves = RunDesignScript(session, text, folder.Script());
    } catch (const EDesignScriptError& e) {
        FUZZ_CHECK(e.Line() >= 1);
    }
    for (const TFormFileBytes& save : saves)
        design_fuzz::CheckReadsBack(save.Bytes);
    design_fuzz::CheckForm(session);
    return 0;
}
