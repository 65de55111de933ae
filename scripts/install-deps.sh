#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build and the tests need, when any is missing.
# As root it runs apt-get itself; otherwise it prints the one command to run.
set -eu
# clang and its runtimes build the fuzzers (make fuzz); file and dpkg-dev let CPack find the
# Debian packages' dependencies (make package), lintian checks them; doxygen makes the API
# reference (make docs). CLI11 parses the command line, help2man writes its manual page, and
# man-db and bash-completion serve the tests of the page and the completion; python3 runs the
# include scan of the tests.
packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-dev file dpkg-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libsdl2-dev libimgui-dev fonts-dejavu-core
    nettle-dev libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
    xvfb xdotool libx11-dev libcli11-dev help2man man-db bash-completion lintian doxygen python3
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
