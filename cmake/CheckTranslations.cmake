# cmake -DTS=<file.ts> -P CheckTranslations.cmake
# Fails with the list of the messages that have no finished translation:
# marked unfinished, or with an empty translation. Vanished and obsolete
# messages (texts no longer in the sources) are not counted.
cmake_minimum_required(VERSION 3.20)
if(NOT TS)
  message(FATAL_ERROR "CheckTranslations: TS=<file.ts> is required")
endif()
if(NOT EXISTS "${TS}")
  message(FATAL_ERROR "CheckTranslations: ${TS} does not exist")
endif()
file(READ "${TS}" rest)
set(unfinished "")
set(count 0)
set(missing 0)
# Walks the messages one by one with string(FIND): the texts may hold ';' and
# brackets, which a CMake list would split or group.
while(TRUE)
  string(FIND "${rest}" "<message" begin)
  if(begin EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" ${begin} -1 rest)
  string(FIND "${rest}" "</message>" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${TS}: a message is not closed")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} message)
  math(EXPR end "${end} + 10")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  if(message MATCHES "type=\"(vanished|obsolete)\"")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  string(REGEX MATCH "<source>([^<]*)</source>" unused "${message}")
  set(source "${CMAKE_MATCH_1}")
  if(message MATCHES "type=\"unfinished\""
     OR message MATCHES "<translation[^>]*/>"
     OR message MATCHES "<translation[^>]*>[ \t\r\n]*</translation>"
     OR message MATCHES "<numerusform>[ \t\r\n]*</numerusform>")
    string(APPEND unfinished "\n  ${source}")
    math(EXPR missing "${missing} + 1")
  endif()
endwhile()
if(count EQUAL 0)
  message(FATAL_ERROR "${TS}: no messages")
endif()
if(missing GREATER 0)
  message(FATAL_ERROR "${TS}: ${missing} of ${count} messages have no finished translation:${unfinished}\n"
                      "Translate them and remove type=\"unfinished\" (scripts/update-translations.sh refreshes the file).")
endif()
message(STATUS "${TS}: all ${count} messages translated")
