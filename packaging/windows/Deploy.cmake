# Makes the deployment folder of the Windows programs (cmake -P):
#   cmake -DOUT=<folder> -DPROGRAMS="a.exe;b.exe" -DQT_PREFIX=<Qt for mingw-w64>
#         -DQT_PLUGINS="platforms/qwindows;..." -DRUNTIME_DIRS="<dir>;..."
#         -DTRANSLATIONS="<.qm>;..." -DLICENSES=<folder> -DSYSTEM_DLL_DIRS="<dir>;..."
#         -DFORBIDDEN="<dll>;..." -DOBJDUMP=<objdump> -DSTRIP=<strip> -P Deploy.cmake
# The programs (stripped of their symbols) and the Qt plugins named are
# copied, then every DLL they import
# (as `objdump -p` lists it), and every DLL those import, and so on: from the
# Qt prefix's bin/ (Qt) or the runtime folders (the compiler's runtime, which
# is stripped of its debug information). Anything else must be one of
# Windows' own DLLs: when SYSTEM_DLL_DIRS names such a folder (Wine's), a DLL
# found nowhere stops the deployment instead of a program that cannot start.
# Nothing beyond what is imported is copied. A DLL named in FORBIDDEN (one
# whose licence does not let a proprietary program ship it) stops it too.
cmake_minimum_required(VERSION 3.25)

foreach(required OUT PROGRAMS QT_PREFIX OBJDUMP STRIP)
  if(NOT ${required})
    message(FATAL_ERROR "Deploy.cmake: ${required} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

set(queue "")
foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} --strip-all -o ${OUT}/${name} ${program} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND queue ${OUT}/${name})
endforeach()
foreach(plugin ${QT_PLUGINS})
  get_filename_component(folder ${plugin} DIRECTORY)
  set(source ${QT_PREFIX}/plugins/${plugin}.dll)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Deploy.cmake: the Qt plugin ${source} is missing")
  endif()
  file(COPY ${source} DESTINATION ${OUT}/${folder})
  list(APPEND queue ${OUT}/${plugin}.dll)
endforeach()

# Windows' own DLLs, by lower-case name, when a folder of them is known.
set(system_dlls "")
foreach(dir ${SYSTEM_DLL_DIRS})
  file(GLOB found RELATIVE ${dir} ${dir}/*.dll)
  list(TRANSFORM found TOLOWER)
  list(APPEND system_dlls ${found})
endforeach()

# Finds `dll` (any case) in `dirs`; the path, or empty.
function(find_dll dll dirs result)
  string(TOLOWER ${dll} wanted)
  foreach(dir ${dirs})
    file(GLOB candidates ${dir}/*.dll ${dir}/*.DLL)
    foreach(candidate ${candidates})
      get_filename_component(name ${candidate} NAME)
      string(TOLOWER ${name} name)
      if(name STREQUAL wanted)
        set(${result} ${candidate} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

set(seen "")
set(windows_own "")
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Deploy.cmake: ${OBJDUMP} cannot read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  foreach(line ${imports})
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER ${dll} key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${key})
    string(TOLOWER "${FORBIDDEN}" forbidden)
    if(key IN_LIST forbidden)
      message(FATAL_ERROR "Deploy.cmake: ${file} needs ${dll}, which this program may not ship (its licence)")
    endif()
    find_dll(${dll} "${QT_PREFIX}/bin" qt_dll)
    find_dll(${dll} "${RUNTIME_DIRS}" runtime_dll)
    if(qt_dll)
      file(COPY ${qt_dll} DESTINATION ${OUT})
      get_filename_component(name ${qt_dll} NAME)
      list(APPEND queue ${OUT}/${name})
    elseif(runtime_dll)
      get_filename_component(name ${runtime_dll} NAME)
      execute_process(COMMAND ${STRIP} --strip-unneeded -o ${OUT}/${name} ${runtime_dll}
                      COMMAND_ERROR_IS_FATAL ANY)
      list(APPEND queue ${OUT}/${name})
    elseif(SYSTEM_DLL_DIRS AND NOT key IN_LIST system_dlls AND NOT key MATCHES "^api-ms-win-")
      message(FATAL_ERROR "Deploy.cmake: ${file} needs ${dll}, which is neither Qt's, the runtime's nor Windows' own")
    else()
      list(APPEND windows_own ${dll})
    endif()
  endforeach()
endwhile()

if(TRANSLATIONS)
  file(COPY ${TRANSLATIONS} DESTINATION ${OUT}/translations)
endif()
if(LICENSES)
  file(COPY ${LICENSES}/ DESTINATION ${OUT}/licenses)
endif()

list(SORT windows_own CASE INSENSITIVE)
list(JOIN windows_own " " windows_own)
message(STATUS "Windows' own DLLs used: ${windows_own}")
