#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's gallery from the form files beside the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin/zarnbutton}
"$bin" render docs/gallery/default-size.txt -o docs/gallery/default-size.png --zoom 3
"$bin" render docs/gallery/large-glyphs.txt -o docs/gallery/large-glyphs.png --zoom 2
