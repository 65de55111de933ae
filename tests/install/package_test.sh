#!/usr/bin/env bash
# The Debian package as a user gets it:
#
#   package_test.sh BUILD VERSION
#
# makes the .deb from BUILD's install tree with cpack (into a fresh folder; `make package` puts it
# into BUILD), checks its name, version and the dependencies that dpkg-shlibdeps found, unpacks it
# with dpkg-deb -x and runs the unpacked zarnbutton: package info on the unpacked package (what
# the build tree's says), render of the unpacked demo form (the build tree's picture), and
# palette, which loads the unpacked packages.
set -euo pipefail

build=$1
version=$2

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

run_logged "$work/cpack.log" cpack --config "$build/CPackConfig.cmake" -B "$work/cpack"
debs=("$work"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made ${debs[*]}"; fi
deb=${debs[0]}
[ "${deb##*/}" = "zarnbutton_${version}_$(dpkg --print-architecture).deb" ] || fail "named ${deb##*/}"
[ "$(dpkg-deb -f "$deb" Package)" = zarnbutton ] || fail "package $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
names=" $(echo "$depends" | tr ',' '\n' | awk '{print $1}' | tr '\n' ' ')"
for needed in libc6 libstdc++6 libfreetype6 libfontconfig1 libpng16-16 libsdl2-2.0-0; do
    [[ $names == *" $needed "* ]] || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
zarnbutton=$root/usr/bin/zarnbutton
packages=$root/usr/lib/zarnbutton/packages
[ "$("$zarnbutton" --version)" = "zarnbutton $version" ] || fail "--version: $("$zarnbutton" --version)"

for package in ZarnButton.bpl ZarnButton.dpl; do
    "$zarnbutton" package info "$packages/$package" | tail -n +2 >"$work/info"
    "$build/bin/zarnbutton" package info "$build/packages/$package" | tail -n +2 >"$work/info-built"
    cmp -s "$work/info" "$work/info-built" || fail "package info of the unpacked $package:
$(diff "$work/info-built" "$work/info")"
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

echo "Debian package: all checks passed"
