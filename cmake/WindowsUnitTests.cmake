# The unit tests of rules that differ on Windows or that Windows code uses,
# cross-built for Windows and run under Wine by the Linux test tree
# (tests/windows): the mapping of a COM port open's errors and the rule of
# Windows file names. Only test files that need no pseudo-terminal and no
# simulated controller belong here. GoogleTest is built from Debian's
# googletest sources; without them the program is left out.
set(ORVANTA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build the Windows unit tests")
if(NOT EXISTS ${ORVANTA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${ORVANTA_GOOGLETEST_SOURCE}: the Windows unit tests are left out")
  return()
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ORVANTA_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
add_executable(orvanta_windows_unit_tests
  ${PROJECT_SOURCE_DIR}/tests/engine/port_problem_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/profiles/windows_file_name_test.cpp)
target_link_libraries(orvanta_windows_unit_tests PRIVATE orvanta_core gtest gtest_main)
# The runtime inside, as orvanta-cli.exe's: it runs from its build folder.
target_link_options(orvanta_windows_unit_tests PRIVATE -static)
