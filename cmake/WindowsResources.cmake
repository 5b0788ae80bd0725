# Windows resources of a program: version information from the project's
# version, and for the desktop program also its icon and its manifest.
#
#   orvanta_windows_resources(TARGET DESCRIPTION "text" [ICON] [MANIFEST])
#
# ICON: the program icon, an .ico made at build time from the SVG master
# (gui/resources/app/orvanta.svg) by rsvg-convert (librsvg2-bin) and icotool
# (icoutils), in the sizes Explorer, the taskbar and the Start menu ask for.
# MANIFEST: packaging/windows/orvanta-setup.manifest.in (per-monitor DPI
# awareness, common controls version 6, no elevation).
set(ORVANTA_PUBLISHER "Orvanta-Setup developers")
set(ORVANTA_COPYRIGHT "Copyright 2026 Orvanta-Setup developers")

# Windows' version numbers have four parts.
set(ORVANTA_WINDOWS_VERSION_PARTS "")
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND ORVANTA_WINDOWS_VERSION_PARTS 0)
  else()
    list(APPEND ORVANTA_WINDOWS_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN ORVANTA_WINDOWS_VERSION_PARTS "." ORVANTA_WINDOWS_VERSION_DOTS)

function(orvanta_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ICON;MANIFEST" "DESCRIPTION" "")
  set(templates ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
  file(MAKE_DIRECTORY ${out})

  list(JOIN ORVANTA_WINDOWS_VERSION_PARTS "," ORVANTA_RC_VERSION_COMMAS)
  set(ORVANTA_RC_VERSION_DOTS ${ORVANTA_WINDOWS_VERSION_DOTS})
  set(ORVANTA_RC_PROGRAM ${target})
  set(ORVANTA_RC_DESCRIPTION "${arg_DESCRIPTION}")
  set(ORVANTA_RC_EXTRA "")
  set(ORVANTA_RC_EXTRA_NOTE "")
  set(depends "")

  if(arg_ICON)
    find_program(ORVANTA_RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(ORVANTA_ICOTOOL icotool REQUIRED)
    set(svg ${PROJECT_SOURCE_DIR}/gui/resources/app/orvanta.svg)
    set(ico ${out}/${target}.ico)
    set(pngs "")
    set(render "")
    foreach(size 16 20 24 32 40 48 64)
      list(APPEND pngs ${out}/icon-${size}.png)
      list(APPEND render COMMAND ${ORVANTA_RSVG_CONVERT} -w ${size} -h ${size} -o ${out}/icon-${size}.png ${svg})
    endforeach()
    # The large size is kept as PNG inside the .ico, as Windows expects.
    add_custom_command(
      OUTPUT ${ico}
      ${render}
      COMMAND ${ORVANTA_RSVG_CONVERT} -w 256 -h 256 -o ${out}/icon-256.png ${svg}
      COMMAND ${ORVANTA_ICOTOOL} -c -o ${ico} ${pngs} -r ${out}/icon-256.png
      DEPENDS ${svg}
      COMMENT "Making ${target}.ico from the SVG icon"
      VERBATIM)
    list(APPEND depends ${ico})
    string(APPEND ORVANTA_RC_EXTRA "// The first icon is the one Explorer shows for the program file.\n"
                                   "1 ICON \"${ico}\"\n")
    set(ORVANTA_RC_EXTRA_NOTE ", its icon")
  endif()
  if(arg_MANIFEST)
    set(manifest ${out}/${target}.manifest)
    configure_file(${templates}/orvanta-setup.manifest.in ${manifest} @ONLY)
    list(APPEND depends ${manifest})
    # Resource 1 of type 24 (RT_MANIFEST) is the manifest Windows applies
    # when it starts the program.
    string(APPEND ORVANTA_RC_EXTRA "1 24 \"${manifest}\"\n")
    string(APPEND ORVANTA_RC_EXTRA_NOTE " and its manifest")
  endif()

  set(rc ${out}/${target}.rc)
  configure_file(${templates}/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${rc})
  if(arg_ICON)
    target_sources(${target} PRIVATE ${ico})  # attaches the icon's command to the target
  endif()
endfunction()
