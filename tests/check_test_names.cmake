# Every GoogleTest program's tests have names that are the same in every run
# and read as what they test: a parameterised test names its cases (a name
# generator) and prints its parameter as words (PrintTo), never as raw memory,
# whose bytes hold pointer values that change from run to run.
# Usage: cmake -DPROGRAMS=a|b|c -P check_test_names.cmake
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(problems "")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND problems "\n${program}: --gtest_list_tests failed (${status})")
    continue()
  endif()
  get_filename_component(shown "${program}" NAME)
  string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${listed}")
  foreach(line IN LISTS raw)
    string(STRIP "${line}" line)
    string(APPEND problems "\n${shown}: a parameter printed as raw memory: ${line}")
  endforeach()
  string(REGEX MATCHALL "\n  [^ \n]*/[0-9]+  # GetParam[^\n]*" numbered "${listed}")
  foreach(line IN LISTS numbered)
    string(STRIP "${line}" line)
    string(APPEND problems "\n${shown}: a case named by its number only: ${line}")
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Parameterised tests without names:${problems}")
endif()
