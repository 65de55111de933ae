# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the install tests: a fresh work folder of the test's own, removed when it ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# run_logged LOG COMMAND...: runs the command with its output in LOG, shown only if it fails.
run_logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { cat "$log"; fail "$* failed"; }
}
