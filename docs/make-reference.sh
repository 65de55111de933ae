#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The API reference (Doxyfile), checked:
#
#   make-reference.sh SOURCE OUTPUT VERSION
#
# writes OUTPUT/html and fails on any Doxygen warning but one: a name without documentation that
# docs/undocumented.txt lists. That list holds the names that were undocumented when the check
# came; it may only shrink: a new public name needs its comment. Entries whose name has got one
# (or is gone) are named, to be taken off the list.
set -euo pipefail

source=$1
output=$2
version=$3

mkdir -p "$output"
cd "$source"
ZARN_DOCS_OUTPUT=$output ZARN_VERSION=$version doxygen Doxyfile >"$output/doxygen.log" 2>&1 ||
    { cat "$output/doxygen.log"; echo "doxygen failed"; exit 1; }

# file:line: text -> file: text, the file relative to the sources, sorted.
sed -e "s|^$source/||" -e 's|^\([^:]*\):[0-9]*: [a-z]*: |\1: |' "$output/warnings.log" |
    LC_ALL=C sort -u >"$output/warnings.txt"
baseline=$source/docs/undocumented.txt
grep -v '^#' "$baseline" | LC_ALL=C sort -u >"$output/baseline.txt"

new=$(LC_ALL=C comm -23 "$output/warnings.txt" "$output/baseline.txt")
gone=$(LC_ALL=C comm -13 "$output/warnings.txt" "$output/baseline.txt")
if [ -n "$gone" ]; then
    echo "documented now or gone; take these lines off docs/undocumented.txt:"
    echo "$gone"
fi
if [ -n "$new" ]; then
    echo "Doxygen warnings (document the name in its header's comment):"
    echo "$new"
    exit 1
fi
echo "API reference: $output/html/index.html"
