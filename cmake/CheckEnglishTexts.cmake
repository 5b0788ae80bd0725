# Checks that every user text marked OV_TEXT("...") in the given sources has
# an entry in the English table, that no text is in the table twice, and
# that a translated printf template keeps the Russian one's conversions in
# the same order (the template is filled with the same arguments). Warns
# about table entries that no source marks any more.
#
#   cmake -DTABLE=core/text/english_texts.cpp -DROOT=<source tree> -P CheckEnglishTexts.cmake
#
# checks the sources of core/, cli/ and sim/ under ROOT; -DSOURCES="a.cpp;b.h"
# names the sources instead.
#
# Texts are compared as written in the source, escapes included. Characters
# that CMake's lists treat specially (; [ ]) are swapped for markers while
# the texts are handled and swapped back for the report.
cmake_minimum_required(VERSION 3.25)

if(ROOT AND NOT SOURCES)
  file(GLOB_RECURSE SOURCES ${ROOT}/core/*.cpp ${ROOT}/core/*.h ${ROOT}/cli/*.cpp ${ROOT}/cli/*.h ${ROOT}/sim/*.cpp
       ${ROOT}/sim/*.h)
endif()
if(NOT TABLE OR NOT SOURCES)
  message(FATAL_ERROR "CheckEnglishTexts.cmake needs TABLE and ROOT or SOURCES")
endif()

set(_literal "\"([^\"\\\\]|\\\\.)*\"")
set(_blank "[ \t\r\n]*")

function(_protect text out)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_unprotect text out)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text of a run of adjacent string literals, without their quotes.
function(_joined_literals code out)
  string(REGEX MATCHALL "${_literal}" pieces "${code}")
  set(joined "")
  foreach(piece IN LISTS pieces)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" piece "${piece}")
    string(APPEND joined "${piece}")
  endforeach()
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The printf conversions of a text, in order ("%i;%s").
function(_conversions text out)
  string(REGEX MATCHALL "%[-+ #0]*[0-9*]*(\\.[0-9*]+)?(hh|h|ll|l|z|j|t|L)?[diouxXfFeEgGaAcsp%]" found "${text}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The marked texts of the sources, and where each was first seen.
set(marked "")
foreach(source IN LISTS SOURCES)
  file(READ "${source}" code)
  _protect("${code}" code)
  string(REGEX MATCHALL "OV_TEXT\\(${_blank}${_literal}(${_blank}${_literal})*${_blank}\\)" uses "${code}")
  foreach(use IN LISTS uses)
    _joined_literals("${use}" text)
    if(NOT text IN_LIST marked)
      list(APPEND marked "${text}")
      string(MD5 key "${text}")
      set(where_${key} "${source}")
    endif()
  endforeach()
endforeach()

# The table: one entry a line, {"Russian"sv, "English"sv},
file(READ "${TABLE}" table)
_protect("${table}" table)
string(REGEX MATCHALL "{${_blank}${_literal}sv${_blank},${_blank}${_literal}sv${_blank}}" entries "${table}")
set(russian_texts "")
set(problems "")
foreach(entry IN LISTS entries)
  string(REGEX MATCHALL "${_literal}" pair "${entry}")
  list(GET pair 0 russian)
  list(GET pair 1 english)
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" russian "${russian}")
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" english "${english}")
  if(russian IN_LIST russian_texts)
    list(APPEND problems "in the table twice: \"${russian}\"")
  endif()
  list(APPEND russian_texts "${russian}")
  if(english STREQUAL "")
    list(APPEND problems "empty translation: \"${russian}\"")
  endif()
  _conversions("${russian}" russian_conversions)
  _conversions("${english}" english_conversions)
  if(NOT russian_conversions STREQUAL english_conversions)
    list(APPEND problems "conversions differ: \"${russian}\" -> \"${english}\"")
  endif()
  if(NOT russian IN_LIST marked)
    _unprotect("${russian}" shown)
    message(WARNING "English table: no source marks \"${shown}\" any more; the entry can go")
  endif()
endforeach()

set(missing "")
foreach(text IN LISTS marked)
  if(NOT text IN_LIST russian_texts)
    string(MD5 key "${text}")
    list(APPEND missing "  \"${text}\"  (${where_${key}})")
  endif()
endforeach()

if(missing OR problems)
  set(report "")
  if(missing)
    list(LENGTH missing count)
    string(APPEND report "${count} marked text(s) without an English translation in ${TABLE}:\n")
    foreach(line IN LISTS missing)
      _unprotect("${line}" line)
      string(APPEND report "${line}\n")
    endforeach()
  endif()
  foreach(line IN LISTS problems)
    _unprotect("${line}" line)
    string(APPEND report "${line}\n")
  endforeach()
  message(FATAL_ERROR "${report}")
endif()
