# The Windows delivery of the desktop program, made from a cross build
# (included by packaging/Packaging.cmake when the desktop program is built
# for Windows):
#   target orvanta_windows_folder     package/orvanta-setup-VERSION-win64/: the two
#                                     programs, the Qt and runtime DLLs and plugins
#                                     they import, translations, licence texts
#   target orvanta_windows_installer  package/orvanta-setup-VERSION-win64-setup.exe (NSIS)
#   target orvanta_windows_zip        package/orvanta-setup-VERSION-win64.zip, the
#                                     same folder marked portable
#   target orvanta_windows_package    all three
# The paths of the results go into the build's windows-outputs.cmake
# (packaging/Packaging.cmake) for the Linux test tree (tests/windows).
set(_win ${CMAKE_CURRENT_LIST_DIR})
set(ORVANTA_WINDOWS_NAME orvanta-setup-${PROJECT_VERSION}-win64)
set(_package ${PROJECT_BINARY_DIR}/package)
set(_folder ${_package}/${ORVANTA_WINDOWS_NAME})
set(_installer ${_package}/${ORVANTA_WINDOWS_NAME}-setup.exe)
set(_zip ${_package}/${ORVANTA_WINDOWS_NAME}.zip)

# The Qt prefix: the one the build found (ORVANTA_QT_WINDOWS, or a native
# build's CMAKE_PREFIX_PATH), three levels above its lib/cmake/Qt6.
get_filename_component(_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
# Windows' own DLLs, as Wine has them: a DLL that is neither Qt's, the
# runtime's nor one of these stops the deployment.
set(ORVANTA_WINDOWS_SYSTEM_DLLS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH
    "A folder of Windows' own DLLs the deployment checks imports against (empty: no check)")
if(IS_DIRECTORY "${ORVANTA_WINDOWS_SYSTEM_DLLS}")
  set(_system_dlls ${ORVANTA_WINDOWS_SYSTEM_DLLS})
else()
  set(_system_dlls "")  # no such list here (a native build): no check
endif()
find_program(ORVANTA_MAKENSIS makensis)

# The plugins Qt loads at run time rather than links: the Windows platform
# (nothing starts without it), the offscreen platform (orvanta-cli.exe draws
# a commissioning certificate on it), the native style, JPEG for map tiles (PNG is
# in Qt6Gui itself; the SDK has no WebP) and Schannel for tile servers
# reached over https.
set(_plugins platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle imageformats/qjpeg tls/qschannelbackend)
# Qt modules offered under the GPL only (or a commercial licence): a
# proprietary program must not ship them.
set(_forbidden Qt6Charts.dll Qt6ChartsQml.dll Qt6DataVisualization.dll Qt6VirtualKeyboard.dll)

# The compiler's runtime DLLs, where the compiler finds them.
set(_runtime_dirs "")
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE _found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${_found}" AND EXISTS "${_found}")
    get_filename_component(_found_dir ${_found} DIRECTORY)
    list(APPEND _runtime_dirs ${_found_dir})
  endif()
endforeach()

# Qt's own Russian and English texts (the buttons of message boxes and file
# dialogs), from Debian's qt6-translations-l10n; the program's own English
# translation is inside the program.
# A Qt with its translations (MSYS2's, the Qt installer's) offers its own.
if(EXISTS ${_qt_prefix}/translations/qtbase_ru.qm)
  set(_translations_default ${_qt_prefix}/translations)
else()
  set(_translations_default /usr/share/qt6/translations)
endif()
set(ORVANTA_QT_TRANSLATIONS_DIR ${_translations_default} CACHE PATH "Where qtbase_ru.qm and qtbase_en.qm are")
set(_translations "")
foreach(language ru en)
  set(_qm ${ORVANTA_QT_TRANSLATIONS_DIR}/qtbase_${language}.qm)
  if(NOT EXISTS ${_qm})
    message(FATAL_ERROR "${_qm} is missing: install qt6-translations-l10n (scripts/install-deps.sh)")
  endif()
  list(APPEND _translations ${_qm})
endforeach()

# The licence texts of what the folder holds: packaging/licenses/ (its
# README.md says what covers which file) and the programs' own terms, less
# the licence check's map, which serves the build only.
set(_licenses ${PROJECT_BINARY_DIR}/package-licenses)
file(REMOVE_RECURSE ${_licenses})
file(COPY ${PROJECT_SOURCE_DIR}/packaging/licenses/ DESTINATION ${_licenses} PATTERN "*.map" EXCLUDE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${_licenses}/orvanta-setup.txt COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/copyright)

set(_programs $<TARGET_FILE:orvanta-setup>)
if(TARGET orvanta-cli)
  list(APPEND _programs $<TARGET_FILE:orvanta-cli>)
endif()
file(GLOB_RECURSE _license_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/licenses/*)
add_custom_command(
  OUTPUT ${_package}/folder.stamp
  COMMAND ${CMAKE_COMMAND} "-DOUT=${_folder}" "-DPROGRAMS=${_programs}" "-DQT_PREFIX=${_qt_prefix}"
          "-DQT_PLUGINS=${_plugins}" "-DRUNTIME_DIRS=${_runtime_dirs}" "-DTRANSLATIONS=${_translations}"
          "-DLICENSES=${_licenses}" "-DSYSTEM_DLL_DIRS=${_system_dlls}" "-DFORBIDDEN=${_forbidden}"
          "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DSTRIP=${CMAKE_STRIP}" -P ${_win}/Deploy.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${_package}/folder.stamp
  DEPENDS ${_programs} ${_win}/Deploy.cmake ${_translations} ${_license_files}
  COMMENT "Making the deployment folder ${ORVANTA_WINDOWS_NAME}"
  VERBATIM)
add_custom_target(orvanta_windows_folder DEPENDS ${_package}/folder.stamp)

# The portable ZIP: the folder and the file that marks it portable.
add_custom_command(
  OUTPUT ${_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_package}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_package}/zip
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${_folder} ${_package}/zip/${ORVANTA_WINDOWS_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy ${_win}/portable.txt ${_package}/zip/${ORVANTA_WINDOWS_NAME}/orvanta-setup.portable
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${_package}/zip ${CMAKE_COMMAND} -E tar cf ${_zip} --format=zip ${ORVANTA_WINDOWS_NAME}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_package}/zip
  DEPENDS ${_package}/folder.stamp ${_win}/portable.txt
  COMMENT "Making the portable ZIP ${ORVANTA_WINDOWS_NAME}.zip"
  VERBATIM)
add_custom_target(orvanta_windows_zip DEPENDS ${_zip})

string(APPEND _outputs "set(ORVANTA_WINDOWS_FOLDER \"${_folder}\")\n"
                       "set(ORVANTA_WINDOWS_ZIP \"${_zip}\")\n")
# With the commissioning certificate orvanta-cli.exe links Qt's DLLs: the
# tests run the copy in the folder, beside them, as a technician does.
if(TARGET orvanta_certificate)
  string(APPEND _outputs "set(ORVANTA_WINDOWS_CLI \"${_folder}/orvanta-cli.exe\")\n")
endif()
set(_package_targets orvanta_windows_folder orvanta_windows_zip)
if(ORVANTA_MAKENSIS)
  configure_file(${_win}/installer.nsi.in ${_package}/installer.nsi @ONLY)
  add_custom_command(
    OUTPUT ${_installer}
    # The uninstaller removes exactly the files the installer put there.
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${_folder} -DOUT=${_package}/installed-files.nsh -P ${_win}/ListFiles.cmake
    COMMAND ${ORVANTA_MAKENSIS} -V2 -NOCD "-DFOLDER=${_folder}" "-DFILES=${_package}/installed-files.nsh"
            "-DICON=${CMAKE_BINARY_DIR}/gui/windows-resources/orvanta-setup.ico" "-DOUTFILE=${_installer}"
            ${_package}/installer.nsi
    DEPENDS ${_package}/folder.stamp ${_package}/installer.nsi ${_win}/ListFiles.cmake
    COMMENT "Making the installer ${ORVANTA_WINDOWS_NAME}-setup.exe"
    VERBATIM)
  add_custom_target(orvanta_windows_installer DEPENDS ${_installer})
  list(APPEND _package_targets orvanta_windows_installer)
  string(APPEND _outputs "set(ORVANTA_WINDOWS_INSTALLER \"${_installer}\")\n")
else()
  message(STATUS "makensis not found (Debian's nsis): the Windows installer is not made")
endif()
add_custom_target(orvanta_windows_package DEPENDS ${_package_targets})
