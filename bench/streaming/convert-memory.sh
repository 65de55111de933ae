#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The peak memory of `zarnbutton convert` of a form of 100,000 buttons, text to binary and back,
# plain and with --strict: the maximum resident set size GNU time reports (package time). The
# form is made by a design script that drops the buttons as the streaming benchmark lays them out
# (rows of 40, shapes and styles mixed, a caption on every tenth). Fails when a conversion peaks
# above the limit.
# Usage: bench/streaming/convert-memory.sh [BUILD [BUTTONS [LIMIT_MB]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
buttons=${2:-100000}
limit=${3:-200}
bin=$(realpath "$build")/bin/zarnbutton
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$buttons" 'BEGIN {
    for (i = 0; i < n; ++i) {
        printf "drop TKvZarnButton %d %d 73 49\n", i % 40 * 80, int(i / 40) * 56
        if (i % 2) print "set ButtonShape shDiamond"
        if (i % 3 == 0) print "set ButtonStyle stRaised"
        if (i % 10 == 0) print "set Caption '\''ABCDE'\''"
    }
    print "save form.txt"
    print "save form.bin --binary"
}' >"$work/make.script"
"$bin" design --new --script "$work/make.script" >/dev/null

status=0
# LABEL IN OUT [OPTION]
peak() {
    local label=$1
    shift
    /usr/bin/time -f %M -o "$work/kb" "$bin" convert "$@" >/dev/null
    local kb
    kb=$(cat "$work/kb")
    printf '%-24s %5d MB\n' "$label" $((kb / 1024))
    if ((kb > limit * 1024)); then status=1; fi
}
cd "$work"
for option in "" --strict; do
    peak "text to binary $option" form.txt out.bin $option
    peak "binary to text $option" form.bin out.txt $option
done
if ((status != 0)); then echo "a conversion peaked above $limit MB" >&2; fi
exit $status
