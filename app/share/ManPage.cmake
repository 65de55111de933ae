# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=zarnbutton -DHELP2MAN=help2man -DOUTPUT=zarnbutton.1.gz -P ManPage.cmake:
# the manual page from the program's own help: help2man makes the page, the synopsis and the
# description come from `zarnbutton help`, and a section per command from its --help. The page
# is compressed as manual pages are installed.

# The text as it prints, kept from roff's own meanings (backslashes, leading dots and quotes).
function(zarn_roff_text text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(zarn_help out)
    execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${ARGN} failed: ${status}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

zarn_help(overview help)
string(REGEX MATCH "^usage:\n(  [^\n]*\n)+" usage "${overview}")
string(REGEX REPLACE "^usage:\n" "" usage "${usage}")
string(REGEX REPLACE "(^|\n)  " "\\1" usage "${usage}")
zarn_roff_text("${usage}" usage)
string(REGEX MATCH "\ncommands:\n(  [^\n]*\n)+" listing "${overview}")
string(REGEX MATCH "\n\n[^\n][^\n]*\n[^\n]*\n$" closing "${overview}")
string(STRIP "${closing}" closing)
zarn_roff_text("${closing}" closing)

set(description "")
set(sections "")
# A list item of CMake's ends at a semicolon: the summaries keep theirs as a mark until split.
string(REPLACE ";" "<semicolon>" listing "${listing}")
string(REGEX MATCHALL "\n  [a-z]+ +[^\n]*" entries "${listing}")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\n  ([a-z]+) +(.*)$" "\\1" name "${entry}")
    string(REGEX REPLACE "^\n  ([a-z]+) +(.*)$" "\\2" summary "${entry}")
    string(REPLACE "<semicolon>" ";" summary "${summary}")
    zarn_roff_text("${summary}" summary)
    string(APPEND description ".TP\n.B ${name}\n${summary}\n")
    zarn_help(help ${name} --help)
    zarn_roff_text("${help}" help)
    string(APPEND sections ".SS ${name}\n.nf\n${help}.fi\n")
endforeach()
string(CONCAT sections "[=SYNOPSIS]\n.nf\n${usage}.fi\n[=DESCRIPTION]\n${description}.PP\n"
       "${closing}\n[COMMANDS]\n${sections}")

get_filename_component(folder ${OUTPUT} DIRECTORY)
set(include ${folder}/zarnbutton.h2m)
set(page ${folder}/zarnbutton.1)
file(WRITE ${include} "${sections}")
execute_process(
    COMMAND ${HELP2MAN} --no-info --section=1 --include=${include} --output=${page}
            "--name=a five-way push button control: show, render, convert and design forms"
            ${PROGRAM}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed: ${status}")
endif()
# -n: no name or time in the header, so that the same page gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${page} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed: ${status}")
endif()
