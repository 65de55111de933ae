# SPDX-License-Identifier: MIT
# Bash completion for zarnbutton: the commands, each command's options and the values of those
# that take one of a few, all read from the program's own help; file names elsewhere.
_zarnbutton_commands() {
    "$1" help 2>/dev/null | sed -n '/^commands:$/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p'
}

_zarnbutton() {
    local cur prev words cword
    _init_completion || return
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$(_zarnbutton_commands "$1") help --help -h --version" -- "$cur"))
        return
    fi
    local command=${words[1]}
    if [[ $command == help || $command == --help || $command == -h ]]; then
        ((cword == 2)) && COMPREPLY=($(compgen -W "$(_zarnbutton_commands "$1")" -- "$cur"))
        return
    fi
    local help
    help=$("$1" "$command" --help 2>/dev/null) || return
    # An option whose value is one of a few: its help line shows them as "--shape ellipse|diamond".
    local choices
    choices=$(sed -n "s/^  \(-h,\)\{0,1\}$prev \([a-z0-9]*|[a-z0-9|]*\) .*/\2/p" <<<"$help")
    if [[ -n $choices ]]; then
        COMPREPLY=($(compgen -W "${choices//|/ }" -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        local options
        options=$(sed -n 's/^  \(-h,\)\{0,1\}\(-[-a-z]*\).*/\1 \2/p' <<<"$help" | tr ',' ' ')
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _zarnbutton zarnbutton
