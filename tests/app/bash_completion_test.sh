#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash_completion_test.sh ZARNBUTTON SCRIPT: what the completion offers after a few partial
# command lines. Skipped (77) without bash-completion, whose helpers the script uses.
set -u
program=$1 script=$2
[ -r /usr/share/bash-completion/bash_completion ] || exit 77
source /usr/share/bash-completion/bash_completion
source "$script"
fail=0
# expect "WORDS..." "OFFERED": completes the last word of WORDS.
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1 COMP_POINT=${#1}
    COMPREPLY=()
    _zarnbutton "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local offered="${COMPREPLY[*]}"
    if [ "$offered" != "$2" ]; then
        echo "'$1': offered '$offered', expected '$2'" >&2
        fail=1
    fi
}
expect "zarnbutton re" "regions render"
expect "zarnbutton help s" "show"
expect "zarnbutton render --z" "--zoom"
expect "zarnbutton render -" "-h --help -o --events --zoom --strict"
expect "zarnbutton regions --shape " "ellipse diamond"
expect "zarnbutton design --generation " "50 30"
exit $fail
