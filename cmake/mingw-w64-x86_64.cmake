# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# variant, package g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_BUILD_TYPE=Release -DORVANTA_GUI=OFF
# The desktop program needs Qt 6 for mingw-w64, and the production line and
# the support bundle static SQLite and libzip; scripts/windows-sdk.sh finds
# them, and these name them:
#   -DORVANTA_QT_WINDOWS=<Qt prefix holding lib/cmake/Qt6>
#   -DORVANTA_WINDOWS_DEPS=<prefix holding include/, lib/ and lib/pkgconfig/>
# orvanta-cli.exe links its C and C++ runtime statically and needs no DLL
# beside it (cli/CMakeLists.txt); the desktop program shares the runtime
# DLLs with Qt's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANTA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANTA_MINGW_TRIPLE}-windres)

# The try-compile projects CMake makes while configuring see the same roots.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTA_QT_WINDOWS ORVANTA_WINDOWS_DEPS)

# Only the target's roots are searched for headers, libraries and packages,
# never the build machine's; programs (moc, rcc, lrelease, windres) are the
# build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ORVANTA_MINGW_TRIPLE})
set(ORVANTA_TARGET_PKG_CONFIG_DIRS /usr/${ORVANTA_MINGW_TRIPLE}/lib/pkgconfig)
if(ORVANTA_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ORVANTA_WINDOWS_DEPS})
  list(PREPEND ORVANTA_TARGET_PKG_CONFIG_DIRS ${ORVANTA_WINDOWS_DEPS}/lib/pkgconfig)
endif()
if(ORVANTA_QT_WINDOWS)
  # With the ONLY modes below, the Qt prefix must be a root and its
  # lib/cmake a prefix (CMake re-roots prefixes under each root).
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ORVANTA_QT_WINDOWS})
  list(PREPEND CMAKE_PREFIX_PATH ${ORVANTA_QT_WINDOWS}/lib/cmake)
  # moc, rcc and uic come from the build machine's Qt of the same version
  # (Debian's qt6-base-dev-tools).
  set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine (its moc, rcc, uic)")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "That Qt's CMake packages")
endif()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks for the target's libraries only, never the build
# machine's: a library found there would not link for Windows.
string(REPLACE ";" ":" _orvanta_pkg_config_libdir "${ORVANTA_TARGET_PKG_CONFIG_DIRS}")
set(ENV{PKG_CONFIG_LIBDIR} "${_orvanta_pkg_config_libdir}")
set(ENV{PKG_CONFIG_PATH} "")
