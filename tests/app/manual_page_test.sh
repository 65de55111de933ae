#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# manual_page_test.sh ZARNBUTTON PAGE: the page renders without warnings and holds the
# version and, for every command the program lists, its usage line and its options.
set -eu
program=$1 page=$2
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
text=$(MANWIDTH=200 man --warnings -l "$page" 2>"$warnings")
if [ -s "$warnings" ]; then
    cat "$warnings" >&2
    exit 1
fi
fail=0
grep -q "zarnbutton $("$program" --version | cut -d' ' -f2)" <<<"$text" || { echo "no version" >&2; fail=1; }
for command in $("$program" help | sed -n '/^commands:$/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p'); do
    usage=$("$program" "$command" --help | head -1)
    grep -qF -- "$usage" <<<"$text" || { echo "missing: $usage" >&2; fail=1; }
    while read -r option; do
        grep -qE -- "^ +(-h,)?$option( |,|$)" <<<"$text" || { echo "missing: $command $option" >&2; fail=1; }
    done < <("$program" "$command" --help | sed -n 's/^  \(-h,\)\{0,1\}\(-[-a-z]*\).*/\2/p')
done
exit $fail
