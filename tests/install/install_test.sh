#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed project as a program that embeds the button sees it:
#
#   install_test.sh BUILD SOURCE CXX GENERATOR
#
# installs BUILD into a fresh prefix; checks that no installed file points back into the build or
# source tree; builds examples/embed against the prefix out of tree, once through the CMake
# package and through pkg-config with GCC and with clang, and runs each; then renders the form
# file the example saved with the installed zarnbutton, replaying the same pointer input: the
# same click line and the same picture.
set -euo pipefail

build=$1
source=$2
cxx=$3
generator=$4

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

prefix=$work/prefix
run_logged "$work/install.log" cmake --install "$build" --prefix "$prefix"

while IFS= read -r -d '' file; do
    if [[ $file != *.a ]] && readelf -h "$file" >/dev/null 2>&1; then
        paths=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
        case "$paths" in *"$build"* | *"$source"*) fail "$file searches $paths" ;; esac
    elif grep -qI . "$file" && grep -qF -e "$build" -e "$source" "$file"; then
        fail "$file names the build or source tree: $(grep -F -e "$build" -e "$source" "$file")"
    fi
done < <(find "$prefix" -type f -print0)

# The example's report: the point it used, the one handler that ran, the lambda's count, the two
# files, and the reload's report.
check_report() { # report out_dir
    local point
    point=$(head -n1 "$1")
    [[ $point =~ ^top\ region\ point\ [0-9]+\ [0-9]+$ ]] || fail "first line: $point"
    local expected="$point
ZarnTopClick ran for Zarn1
pressed 1 time(s)
saved $2/embed.dfm and $2/embed.png
reloaded TEmbedForm: no placeholders"
    [ "$(cat "$1")" = "$expected" ] || fail "the example printed:
$(cat "$1")
expected:
$expected"
}

# A program without a window: SDL2 and X11 hidden, the package configuration must not miss them.
run_logged "$work/configure.log" cmake -S "$source/examples/embed" -B "$work/embed" \
    -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
run_logged "$work/build.log" cmake --build "$work/embed"
mkdir "$work/out"
"$work/embed/zarn_embed" "$work/out" >"$work/report"
check_report "$work/report" "$work/out"

form=$work/out/embed.dfm
tr -d '\r' <"$form" >"$work/form-lines" # form files end their lines with CR LF
grep -qx "  object Zarn1: TKvZarnButton" "$work/form-lines" || fail "no button in $form"
for region in Left Right Top Bottom Center; do
    grep -qx "    OnBtn${region}Click = Zarn${region}Click" "$work/form-lines" ||
        fail "OnBtn${region}Click not saved in $form"
done
read -r _ _ _ x y <"$work/report"
printf 'move %s %s\ndown left %s %s\nup left %s %s\n' "$x" "$y" "$x" "$y" "$x" "$y" >"$work/top.events"
"$prefix/bin/zarnbutton" render "$form" --events "$work/top.events" -o "$work/render.png" \
    >"$work/render.out"
[ "$(cat "$work/render.out")" = "ZarnTopClick Zarn1" ] || fail "render printed $(cat "$work/render.out")"
cmp -s "$work/render.png" "$work/out/embed.png" || fail "the rendered form differs from the example's"

# The component window brings the window targets, and with them SDL2 and X11.
mkdir "$work/window"
cat >"$work/window/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
project(WindowTargets LANGUAGES CXX)
find_package(ZarnButton 1.0 CONFIG REQUIRED COMPONENTS window)
foreach(target ZarnButton::window_host ZarnButton::sdl_host ZarnButton::hosts)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "no ${target}")
    endif()
endforeach()
END
run_logged "$work/window.log" cmake -S "$work/window" -B "$work/window/build" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"

pc=$(find "$prefix" -name zarnbutton.pc)
export PKG_CONFIG_PATH=${pc%/*}
datadir=$(pkg-config --variable=datadir zarnbutton)
[ -f "$datadir/demo.dfm" ] || fail "pkg-config's datadir $datadir has no demo.dfm"
# The same flags serve GCC and clang, whichever built the libraries.
for compiler in g++ clang++; do
    command -v "$compiler" >/dev/null || continue
    # shellcheck disable=SC2046 # the flags are words
    "$compiler" -std=c++20 -Wall -Wextra -Werror -DZARN_DATA_DIR="\"$datadir\"" \
        "$source/examples/embed/main.cpp" $(pkg-config --cflags --libs zarnbutton) \
        -o "$work/embed-$compiler" >"$work/pc.log" 2>&1 ||
        { cat "$work/pc.log"; fail "pkg-config build with $compiler failed"; }
    mkdir "$work/out-$compiler"
    "$work/embed-$compiler" "$work/out-$compiler" >"$work/report-$compiler"
    check_report "$work/report-$compiler" "$work/out-$compiler"
    cmp -s "$work/out-$compiler/embed.png" "$work/out/embed.png" ||
        fail "the pkg-config build with $compiler painted otherwise"
done
[ "$(pkg-config --variable=gcc_cflags zarnbutton)" = -fno-gnu-unique ] ||
    fail "gcc_cflags: $(pkg-config --variable=gcc_cflags zarnbutton)"

echo "install, CMake package and pkg-config: all checks passed"
