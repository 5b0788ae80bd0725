# Header-only libraries for a cross build, taken from the build machine's
# Debian packages: Boost (CRC), CLI11 and nlohmann-json are plain C++ headers,
# the same for every target. Only their own folders are offered to the cross
# compiler (never /usr/include itself, whose C library headers are Linux's).
set(ORVANTA_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the header-only libraries' folders are")
set(ORVANTA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ORVANTA_HOST_HEADERS})

function(orvanta_host_header_library target folder)
  if(NOT EXISTS ${ORVANTA_HOST_INCLUDE_DIR}/${folder})
    message(FATAL_ERROR "${ORVANTA_HOST_INCLUDE_DIR}/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK ${ORVANTA_HOST_INCLUDE_DIR}/${folder} ${ORVANTA_HOST_HEADERS}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ORVANTA_HOST_HEADERS})
endfunction()

orvanta_host_header_library(Boost::headers boost)
orvanta_host_header_library(CLI11::CLI11 CLI)
orvanta_host_header_library(nlohmann_json::nlohmann_json nlohmann)
