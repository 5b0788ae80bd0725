# Installing like a Linux program, and the Debian package made from that.
#
#   cmake --install BUILD [--prefix DIR]   the programs, menu entry, icons,
#                                          software-centre data, manual pages,
#                                          the default provider list and the
#                                          copyright file and changelog
#   (cd BUILD && cpack -G DEB)             orvanta-setup_<version>_<arch>.deb
#
# The icons are rendered from the program's SVG and the manual pages of the
# command-line programs from their own --help, both at build time, so neither
# can drift from the source.
include(GNUInstallDirs)

set(ORVANTA_APP_ID "ru.orvanta.setup")
set(ORVANTA_RELEASE_DATE "2026-12-15")
set(ORVANTA_HOMEPAGE "https://orvanta.example/orvanta-setup" CACHE STRING
    "Home page named in the software-centre data")
set(ORVANTA_SCREENSHOTS_URL "${ORVANTA_HOMEPAGE}/screenshots" CACHE STRING
    "Address where docs/screenshots/ is published, for the software-centre data")
set(ORVANTA_PACKAGE_MAINTAINER "Orvanta-Setup developers <orvanta-setup@orvanta.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_out ${PROJECT_BINARY_DIR}/packaging)

foreach(program orvanta-setup orvanta-cli orvanta-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(NOT WIN32 AND CMAKE_STRIP)
      # A stripped install (cpack, cmake --install --strip) also drops the
      # compiler's notes, as Debian strips its own packages' programs.
      install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
          execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                          COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    endif()
  endif()
endforeach()

# The rest is the Linux desktop's: menu entry, icon theme, man pages. On
# Windows the desktop program is delivered as a folder, an installer and a
# portable ZIP instead.
# windows-outputs.cmake in the build folder names what a Windows build made,
# for the Linux test tree (-DORVANTA_WINDOWS_OUTPUTS=..., tests/windows).
if(WIN32)
  set(_outputs "# What this Windows build makes (packaging/Packaging.cmake)\n")
  if(TARGET orvanta-cli)
    string(APPEND _outputs "set(ORVANTA_WINDOWS_CLI \"$<TARGET_FILE:orvanta-cli>\")\n")
    if(TARGET orvanta_provisioning)
      string(APPEND _outputs "set(ORVANTA_WINDOWS_CLI_PROVISIONING ON)\n")
    endif()
    if(ORVANTA_SUPPORT_BUNDLE)
      string(APPEND _outputs "set(ORVANTA_WINDOWS_CLI_SUPPORT_BUNDLE ON)\n")
    endif()
  endif()
  if(TARGET orvanta_windows_unit_tests)
    string(APPEND _outputs "set(ORVANTA_WINDOWS_UNIT_TESTS \"$<TARGET_FILE:orvanta_windows_unit_tests>\")\n")
  endif()
  if(TARGET orvanta-setup)
    include(${_pkg}/windows/WindowsPackage.cmake)
  endif()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/windows-outputs.cmake CONTENT "${_outputs}")
  return()
endif()

install(FILES ${_pkg}/provider.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/orvanta-setup)

# The copyright file and the changelog every Debian package carries. The
# package's version has no Debian revision, so it is a native package and
# its changelog is changelog.gz. The changelog's newest entry must be the
# project's version: a new version needs its entry written.
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/orvanta-setup)
install(FILES ${_pkg}/copyright DESTINATION ${_docdir})
file(STRINGS ${_pkg}/changelog _changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^orvanta-setup \\(([^)]*)\\)" _changelog_entry "${_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the newest entry is for version \"${CMAKE_MATCH_1}\", "
                      "not ${PROJECT_VERSION}; add an entry for it")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pkg}/changelog)
add_custom_command(
  OUTPUT ${_out}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${_pkg}/changelog ${_out}/doc/changelog
  COMMAND gzip -9nf ${_out}/doc/changelog
  DEPENDS ${_pkg}/changelog
  VERBATIM)
add_custom_target(orvanta_changelog ALL DEPENDS ${_out}/doc/changelog.gz)
install(FILES ${_out}/doc/changelog.gz DESTINATION ${_docdir})

if(TARGET orvanta-setup)
  install(FILES ${_pkg}/${ORVANTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${_pkg}/${ORVANTA_APP_ID}.metainfo.xml.in ${_out}/${ORVANTA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${_out}/${ORVANTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The program icon: the SVG itself, and PNGs in the sizes menus and
  # window lists ask for.
  set(_svg ${PROJECT_SOURCE_DIR}/gui/resources/app/orvanta.svg)
  install(FILES ${_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orvanta-setup.svg)
  find_program(ORVANTA_RSVG_CONVERT rsvg-convert)
  if(ORVANTA_RSVG_CONVERT)
    set(_icons)
    foreach(size 16 22 24 32 48 64 128 256)
      set(_dir ${_out}/icons/hicolor/${size}x${size}/apps)
      add_custom_command(
        OUTPUT ${_dir}/orvanta-setup.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
        COMMAND ${ORVANTA_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
                --output=${_dir}/orvanta-setup.png ${_svg}
        DEPENDS ${_svg}
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
      list(APPEND _icons ${_dir}/orvanta-setup.png)
      install(FILES ${_dir}/orvanta-setup.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(orvanta_icons ALL DEPENDS ${_icons})
  else()
    message(WARNING "rsvg-convert not found (librsvg2-bin): the PNG icons are not made; run scripts/install-deps.sh")
  endif()
endif()

# Manual pages, gzipped as Debian keeps them. A cross build cannot run its
# programs, so it has none.
set(_manuals)
if(TARGET orvanta-setup)
  # Written by hand; the version in its header comes from the project.
  configure_file(${_pkg}/orvanta-setup.1.in ${_out}/orvanta-setup.1 @ONLY)
  add_custom_command(
    OUTPUT ${_out}/man/orvanta-setup.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${_out}/orvanta-setup.1 ${_out}/man/orvanta-setup.1
    COMMAND gzip -9nf ${_out}/man/orvanta-setup.1
    DEPENDS ${_out}/orvanta-setup.1
    VERBATIM)
  list(APPEND _manuals ${_out}/man/orvanta-setup.1.gz)
endif()
find_program(ORVANTA_HELP2MAN help2man)
if(NOT CMAKE_CROSSCOMPILING AND ORVANTA_HELP2MAN)
  foreach(program orvanta-cli orvanta-sim)
    if(TARGET ${program})
      # help2man runs the program's --help; the version comes from here, as
      # --version means something else to the simulator and orvanta-cli's
      # has a second line (the core's) that help2man would add to the page.
      add_custom_command(
        OUTPUT ${_out}/man/${program}.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/man
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
                ${ORVANTA_HELP2MAN} --no-info --no-discard-stderr --section=1
                --version-string=${PROJECT_VERSION} "--source=Orvanta-Setup ${PROJECT_VERSION}"
                --include=${_pkg}/${program}.h2m --output=${_out}/man/${program}.1 $<TARGET_FILE:${program}>
        COMMAND gzip -9nf ${_out}/man/${program}.1
        DEPENDS ${program} ${_pkg}/${program}.h2m
        COMMENT "Writing the manual page of ${program} from its --help"
        VERBATIM)
      list(APPEND _manuals ${_out}/man/${program}.1.gz)
    endif()
  endforeach()
elseif(NOT CMAKE_CROSSCOMPILING)
  message(WARNING "help2man not found: the manual pages of orvanta-cli and orvanta-sim are not made; "
                  "run scripts/install-deps.sh")
endif()
if(_manuals)
  add_custom_target(orvanta_manuals ALL DEPENDS ${_manuals})
  install(FILES ${_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package: what `cmake --install` puts under /usr, its library
# dependencies found by dpkg-shlibdeps from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "${ORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration and service tool for the Orvanta tracking controller")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanta-Setup reads, edits and writes the configuration of the Orvanta
vehicle-tracking controller over a serial port, keeps it in profiles, shows
the controller's state, calibrates fuel tanks, reads the stored track reports
and updates the firmware.
.
The package holds the desktop program orvanta-setup, the command-line tool
orvanta-cli and the simulated controller orvanta-sim.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVANTA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded, not linked, so dpkg-shlibdeps cannot see them: Qt's own Russian
# texts (the buttons of message boxes) and its native Wayland window plugin
# (without it the program opens its windows through XWayland, which
# libqt6gui6's own X11 plugin covers).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
# A package is built from a Release build without sanitizers: cpack refuses
# anything else (see PackageGuard.cmake.in).
configure_file(${_pkg}/PackageGuard.cmake.in ${_out}/PackageGuard.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${_out}/PackageGuard.cmake)
include(CPack)
