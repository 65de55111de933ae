#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a user gets them:
#
#   package_test.sh BUILD VERSION SOURCE CXX GENERATOR
#
# makes the two .deb files from BUILD's install tree with cpack (into a fresh folder; `make
# package` makes them from a Release build), checks their names, versions and dependencies
# (the runtime's as dpkg-shlibdeps found them), runs lintian on both (no error, no warning),
# unpacks both with dpkg-deb -x into one root and checks and runs what they hold: the modules
# stripped and still sealed (package info says what the build tree's says), the command
# hardened, render of the unpacked demo form (the build tree's picture), palette, which loads
# the unpacked packages, the embedding example built against the unpacked -dev package through
# CMake and pkg-config, and a program of the control alone built with GCC and with clang.
set -euo pipefail

build=$1
version=$2
source=$3
cxx=$4
generator=$5

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

run_logged "$work/cpack.log" cpack --config "$build/CPackConfig.cmake" -B "$work/cpack"
arch=$(dpkg --print-architecture)
runtime=$work/cpack/zarnbutton_${version}-1_$arch.deb
dev=$work/cpack/libzarnbutton-dev_${version}-1_$arch.deb
debs=("$work"/cpack/*.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "$runtime" ] && [ -f "$dev" ] || fail "cpack made ${debs[*]}"

# field DEB NAME
field() { dpkg-deb -f "$1" "$2"; }
# depends_on DEB PACKAGE...: each PACKAGE is one of the alternatives in DEB's Depends
depends_on() {
    local deb=$1 depends names
    shift
    depends=$(field "$deb" Depends)
    names=" $(echo "$depends" | tr ',|' '\n\n' | awk '{print $1}' | tr '\n' ' ')"
    for needed in "$@"; do
        [[ $names == *" $needed "* ]] || fail "${deb##*/}: Depends lacks $needed: $depends"
    done
}
for deb in "$runtime" "$dev"; do
    [ "$(field "$deb" Version)" = "$version-1" ] || fail "${deb##*/}: version $(field "$deb" Version)"
    [[ $(field "$deb" Maintainer) =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] ||
        fail "${deb##*/}: maintainer $(field "$deb" Maintainer)"
done
[ "$(field "$runtime" Package)" = zarnbutton ] || fail "package $(field "$runtime" Package)"
[ "$(field "$dev" Package)" = libzarnbutton-dev ] || fail "package $(field "$dev" Package)"
depends_on "$runtime" libc6 libstdc++6 libfreetype6 libfontconfig1 libpng16-16 libsdl2-2.0-0
depends_on "$dev" zarnbutton libfreetype-dev libfontconfig-dev libpng-dev nettle-dev pkg-config
[[ $(field "$dev" Depends) == *"zarnbutton (= $version-1)"* ]] || fail "dev: $(field "$dev" Depends)"

lintian --no-cfg --fail-on error,warning "$runtime" "$dev" >"$work/lintian" 2>&1 ||
    { cat "$work/lintian"; fail "lintian found errors or warnings"; }

root=$work/root
dpkg-deb -x "$runtime" "$root"
dpkg-deb -x "$dev" "$root"
dpkg-deb -c "$runtime" >"$work/runtime-files"
dpkg-deb -c "$dev" >"$work/dev-files"
! grep -q -e '/include/' -e '\.a$' "$work/runtime-files" || fail "the runtime package holds development files"
! grep -q -e 'bin/zarnbutton$' -e '\.bpl$' "$work/dev-files" || fail "the -dev package holds the runtime's files"
for deb in zarnbutton libzarnbutton-dev; do
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$root/usr/share/doc/$deb/copyright" || fail "$deb has no machine-readable copyright"
    gzip -t "$root/usr/share/doc/$deb/changelog.Debian.gz" || fail "$deb has no changelog.Debian.gz"
done

zarnbutton=$root/usr/bin/zarnbutton
packages=$(dirname "$(find "$root/usr/lib" -name vcl50.bpl)")
[[ $packages == "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/zarnbutton/packages" ]] ||
    fail "packages in $packages, not in the multiarch folder"
[ "$("$zarnbutton" --version)" = "zarnbutton $version" ] || fail "--version: $("$zarnbutton" --version)"
# Whole outputs to files: grep -q stopping early would fail the pipe.
readelf -dlW --dyn-syms "$zarnbutton" >"$work/readelf"
grep -q 'BIND_NOW' "$work/readelf" || fail "zarnbutton is not linked with -z now"
grep -q 'GNU_RELRO' "$work/readelf" || fail "zarnbutton is not linked with -z relro"
grep -q '__[a-z]*printf_chk' "$work/readelf" || fail "zarnbutton is not fortified"
grep -q '__stack_chk_fail' "$work/readelf" || fail "zarnbutton has no stack protector"

for module in "$packages"/*; do
    readelf -SW "$module" >"$work/sections"
    ! grep -q -e '\.symtab' -e '\.debug_' "$work/sections" || fail "$module is not stripped"
    name=${module##*/}
    # The window module lies beside the packages but is none: it holds no resources.
    [ "$name" = zarnbutton-window.so ] && continue
    "$zarnbutton" package info "$module" >"$work/info"
    sed -n 2p "$work/info" | grep -q ', holds$' || fail "$name: $(sed -n 2p "$work/info")"
    "$build/bin/zarnbutton" package info "$build/packages/$name" | tail -n +3 >"$work/info-built"
    tail -n +3 "$work/info" | cmp -s - "$work/info-built" || fail "package info of the unpacked $name:
$(tail -n +3 "$work/info" | diff "$work/info-built" -)"
done

"$zarnbutton" render "$root/usr/share/zarnbutton/demo.dfm" -o "$work/demo.png"
"$build/bin/zarnbutton" render "$root/usr/share/zarnbutton/demo.dfm" -o "$work/demo-built.png"
cmp -s "$work/demo.png" "$work/demo-built.png" || fail "the unpacked zarnbutton renders otherwise"

"$zarnbutton" palette >"$work/palette"
for package in ZarnButton.bpl ZarnButton.dpl; do
    grep -qF "$packages/$package: unloaded;" "$work/palette" || fail "palette did not load $package:
$(cat "$work/palette")"
done
[ "$(grep -c '^  My Compo: TKvZarnButton$' "$work/palette")" -eq 2 ] || fail "palette: $(cat "$work/palette")"

# The -dev package, unpacked anywhere, serves CMake and pkg-config alike.
run_logged "$work/embed.log" cmake -S "$source/examples/embed" -B "$work/embed" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$root/usr"
run_logged "$work/embed-build.log" cmake --build "$work/embed"
mkdir "$work/out"
"$work/embed/zarn_embed" "$work/out" >"$work/embed.out"
grep -q '^ZarnTopClick ran for Zarn1$' "$work/embed.out" ||
    fail "the example built against the -dev package did not click"
# A program of the control alone, with GCC and with clang, through CMake.
for compiler in g++ clang++; do
    command -v "$compiler" >/dev/null || continue
    run_logged "$work/control-$compiler.log" cmake -S "$source/tests/install/control_only" \
        -B "$work/control-$compiler" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
    run_logged "$work/control-build-$compiler.log" cmake --build "$work/control-$compiler"
    "$work/control-$compiler/zarn_control_only" >"$work/control-$compiler.out" ||
        fail "the control-only program built with $compiler: $(cat "$work/control-$compiler.out")"
done
cmp -s "$work/control-g++.out" "$work/control-clang++.out" || fail "GCC and clang builds differ"

# And the embedding example through pkg-config, with clang.
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$root" -name zarnbutton.pc)")
if command -v clang++ >/dev/null; then
    # shellcheck disable=SC2046 # the flags are words
    clang++ -std=c++20 -Wall -Wextra -Werror \
        -DZARN_DATA_DIR="\"$(pkg-config --variable=datadir zarnbutton)\"" \
        "$source/examples/embed/main.cpp" $(pkg-config --cflags --libs zarnbutton) \
        -o "$work/embed-pc" >"$work/pc.log" 2>&1 || { cat "$work/pc.log"; fail "pkg-config build failed"; }
    mkdir "$work/out-pc"
    "$work/embed-pc" "$work/out-pc" >"$work/embed-pc.out"
    cmp -s "$work/out-pc/embed.png" "$work/out/embed.png" || fail "the pkg-config build painted otherwise"
fi

echo "Debian packages: all checks passed"
