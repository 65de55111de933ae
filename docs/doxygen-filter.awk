# SPDX-License-Identifier: MIT
# Doxygen's input filter: the headers' plain comments read as documentation. The comment that
# opens a header (after #pragma once) describes the file, comment lines before a declaration
# document it, and a comment after a member or an enumerator on its line documents that one.
# Backslashes, at and hash signs in the comments are text, not Doxygen commands or links.
function text(comment) {
    gsub(/\\/, "&&", comment)
    gsub(/[@#]/, "\\\\&", comment)
    return comment
}
BEGIN { state = "head" }
state == "head" {
    print
    if ($0 ~ /^#pragma once/) state = "file"
    next
}
state == "file" {
    if ($0 ~ /^\/\/( |$)/) {
        if (!described) print "/// @file"
        described = 1
        print "///" text(substr($0, 3))
        next
    }
    state = "body"
}
{
    if (match($0, /^[ \t]*\/\/( |$)/)) {
        start = index($0, "//")
        print substr($0, 1, start - 1) "///" text(substr($0, start + 2))
    } else if (match($0, /[;,][ \t]+\/\/ /)) {
        print substr($0, 1, RSTART) " ///< " text(substr($0, RSTART + RLENGTH))
    } else {
        print
    }
}
