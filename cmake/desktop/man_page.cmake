# Writes the manual page dressup(6), gzipped: the options from the game's own --help, the rules
# of the command line from the README's "Command line" section, so neither is written twice.
#   cmake -DGAME=dressup -DREADME=README.md -DOUT=dressup.6.gz -DVERSION=1.0.3 -DDATE=2026-12-25
#         -P man_page.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT GAME OR NOT README OR NOT OUT OR NOT VERSION OR NOT DATE)
  message(FATAL_ERROR "man_page: give -DGAME=, -DREADME=, -DOUT=, -DVERSION= and -DDATE=")
endif()
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "man_page: ${GAME} --help exited ${rc}")
endif()

# Text into roff: backslashes, hyphens, and a line starting with a control character.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
string(REPLACE "\n" ";" lines "${help}")
foreach(line ${lines})
  if(line MATCHES "^  (--[a-z-]+)( [^ ]+)?  +(.*)$")
    set(flag "${CMAKE_MATCH_1}")
    set(arg "${CMAKE_MATCH_2}")
    roff(what "${CMAKE_MATCH_3}")
    roff(flag "${flag}")
    string(STRIP "${arg}" arg)
    if(arg)
      string(APPEND options ".TP\n.BI \"${flag} \" ${arg}\n${what}\n")
    else()
      string(APPEND options ".TP\n.B ${flag}\n${what}\n")
    endif()
  endif()
endforeach()
if(NOT options)
  message(FATAL_ERROR "man_page: no options in the output of ${GAME} --help")
endif()

# The README's command line: its paragraphs of prose (the option list is the one above).
file(READ ${README} readme)
if(NOT readme MATCHES "\n## Command line\n(.*)")
  message(FATAL_ERROR "man_page: ${README} has no \"## Command line\" section")
endif()
set(section "${CMAKE_MATCH_1}")
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
string(REGEX REPLACE "\n    [^\n]*" "" section "${section}")
string(REGEX REPLACE "`([^`]*)`" "\\1" section "${section}")
string(STRIP "${section}" section)
roff(rules "${section}")
string(REGEX REPLACE "\n\n+" "\n.PP\n" rules "${rules}")

set(page ".TH DRESSUP 6 \"${DATE}\" \"dressup ${VERSION}\" \"Games\"
.SH NAME
dressup \\- a dress\\-up game
.SH SYNOPSIS
.B dressup
.RI [ options ]
.SH DESCRIPTION
Dress a main character and her friend from category pages, walk a level map whose boxes open
as scenes are passed, play a found\\-items hunt and photograph the looks into the pictures
folder. Without options the game opens in a window; the back key (Escape) opens the exit dialog.
.SH OPTIONS
${options}.SH NOTES
${rules}
.SH FILES
.TP
.I $XDG_DATA_HOME/dressup/
The stored settings (~/.local/share/dressup/ when XDG_DATA_HOME is not set).
.TP
.I $XDG_PICTURES_DIR/DressUp/
The photos (~/Pictures/DressUp/ when the pictures folder is not set).
.TP
.I /usr/share/dressup/
The game's assets, found from the binary's location (share/dressup beside its bin/).
")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
string(REGEX REPLACE "\\.gz$" "" plain "${OUT}")
file(WRITE "${plain}" "${page}")
# Best compression and no name or time in the header, as Debian's manual pages have it.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nc "${plain}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "man_page: gzip failed (${rc})")
endif()
