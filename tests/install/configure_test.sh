#!/usr/bin/env bash
# A plain configure of the project with its tests off, as a user who only builds and installs it
# does:
#
#   configure_test.sh SOURCE CXX GENERATOR
#
# must succeed with GoogleTest and Google Benchmark hidden from CMake, must not look for pixman,
# and must leave -Werror out of the compile commands.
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
echo "configure without tests: all checks passed"
