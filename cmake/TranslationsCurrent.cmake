# cmake -DSOURCE_DIR=<repo> -DLUPDATE=<lupdate> -DWORK=<dir> -P TranslationsCurrent.cmake
# Whether the committed English translation covers the texts the code has
# now: lupdate is run over gui/ into a copy of the .ts (the committed file is
# left alone) and the copy must have no unfinished message. It fails for a
# text added to the code but never put into the .ts.
cmake_minimum_required(VERSION 3.20)
foreach(variable SOURCE_DIR LUPDATE WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "TranslationsCurrent: ${variable} is required")
  endif()
endforeach()
set(committed "${SOURCE_DIR}/gui/resources/translations/orvanta-setup_en.ts")
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/orvanta-setup_en.ts")
file(COPY_FILE "${committed}" "${copy}")
execute_process(
  COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -extensions cpp,h "${SOURCE_DIR}/gui" -ts "${copy}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()
set(TS "${copy}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckTranslations.cmake")
