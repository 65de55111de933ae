#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target of a ZARN_FUZZ build (make fuzz): first the inputs kept under
# tests/fuzz/regressions/NAME, then fuzzing from the seeds in tests/fuzz/corpus/NAME for the
# given seconds, with the dictionary tests/fuzz/NAME.dict where there is one. Inputs found on
# the way go to BUILD/fuzz/NAME/corpus, so a later run goes on from there; a crashing input is
# saved in BUILD/fuzz/NAME/ and fails the run. libFuzzer's own output goes to
# BUILD/fuzz/NAME/fuzz.log; only its summary, or the report of a crash, is shown.
# Usage: scripts/fuzz.sh [BUILD [SECONDS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fuzzers=("$build"/bin/*_fuzz)
if [ ! -x "${fuzzers[0]}" ]; then
    echo "no fuzz targets in $build/bin: run make fuzz" >&2
    exit 1
fi

failed=()
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer" _fuzz)
    work="$build/fuzz/$name"
    mkdir -p "$work/corpus"
    shopt -s nullglob
    regressions=(tests/fuzz/regressions/"$name"/*)
    shopt -u nullglob
    echo "== $name: ${#regressions[@]} regression inputs, then ${seconds}s of fuzzing"
    log="$work/fuzz.log"
    if [ ${#regressions[@]} -gt 0 ] && ! "$fuzzer" "${regressions[@]}" >"$log" 2>&1; then
        tail -n 80 "$log"
        failed+=("$name (regression input, log in $log)")
        continue
    fi
    dictionary=()
    if [ -f "tests/fuzz/$name.dict" ]; then dictionary=(-dict="tests/fuzz/$name.dict"); fi
    if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dictionary[@]}" \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "tests/fuzz/corpus/$name" \
        >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb)' "$log"
    else
        tail -n 80 "$log"
        failed+=("$name (crash saved in $work/, log in $log)")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    printf 'fuzzing failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "fuzzing passed: ${#fuzzers[@]} targets"
