#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A plain configure of the project with its tests off, as a user who only builds and installs it
# does:
#
#   configure_test.sh SOURCE CXX GENERATOR
#
# must succeed with GoogleTest and Google Benchmark hidden from CMake, must not look for pixman,
# and must leave -Werror out of the compile commands; with ZARN_WINDOW=OFF as well, it must
# succeed with SDL2 and X11 hidden and not look for Dear ImGui; with BUILD_SHARED_LIBS=ON,
# zarnbutton.pc must name the shared library alone.
set -euo pipefail

source=$1
cxx=$2
generator=$3

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

tree=$work/tree
run_logged "$work/configure.log" cmake -S "$source" -B "$tree" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
! grep -q '^PIXMAN' "$tree/CMakeCache.txt" || fail "configuring looked for pixman"
grep -q '"command"' "$tree/compile_commands.json" || fail "no compile commands written"
! grep -q -e '-Werror' "$tree/compile_commands.json" || fail "-Werror is on by default"
# A library-only build: no window, so neither SDL2, X11 nor Dear ImGui is looked for.
lib=$work/library
run_logged "$work/library.log" cmake -S "$source" -B "$lib" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF -DZARN_WINDOW=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
! grep -q '^IMGUI' "$lib/CMakeCache.txt" || fail "the library-only build looked for Dear ImGui"
grep -q 'zarn_control' "$lib/CMakeFiles/TargetDirectories.txt" || fail "no control to build"
! grep -q 'zarn_sdl_host' "$lib/CMakeFiles/TargetDirectories.txt" || fail "the window host is built"
# Shared libraries: one versioned library, which pkg-config and the targets name instead.
shared=$work/shared
run_logged "$work/shared.log" cmake -S "$source" -B "$shared" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=ON
grep -q '^Libs: -L${libdir} -lzarnbutton$' "$shared/zarnbutton.pc" ||
    fail "shared zarnbutton.pc: $(grep '^Libs' "$shared/zarnbutton.pc")"
grep -q '^Requires.private: freetype2' "$shared/zarnbutton.pc" || fail "shared zarnbutton.pc: no private requires"
echo "configure without tests: all checks passed"
