#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The API reference builds from the installed headers with no Doxygen warning beyond the names
# docs/undocumented.txt lists:
#
#   reference_test.sh SOURCE VERSION
set -euo pipefail

source=$1
version=$2

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

run_logged "$work/reference.log" bash "$source/docs/make-reference.sh" "$source" "$work/docs" "$version"
for page in index.html LoadReport_8h.html RenderPng_8h.html; do
    [ -f "$work/docs/html/$page" ] || fail "the reference has no $page"
done
grep -q 'TFormLoadReport' "$work/docs/html/LoadReport_8h.html" || fail "LoadReport.h's page names no TFormLoadReport"
echo "API reference: all checks passed"
