# SPDX-License-Identifier: MIT
# cmake -DINPUT=FILE -DOUTPUT=SOURCE.cpp -DFUNCTION=NAME -P EmbedFile.cmake
# Writes a C++ source whose function NAME returns the bytes of FILE, so that a binary carries a
# file it needs without a path to it.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of 16 bytes keep the source readable in a diff.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp
"// Generated from ${name} by EmbedFile.cmake; edit the file, not this.
#include <cstddef>
#include <cstdint>
#include <span>

namespace {
const std::uint8_t kBytes[${size} + 1] = {
    ${bytes}0};
} // namespace

std::span<const std::uint8_t> ${FUNCTION}() {
    return {kBytes, ${size}};
}
")
# Touch the output only when its text changes, so that an unchanged file rebuilds nothing.
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
