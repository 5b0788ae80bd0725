#!/usr/bin/env bash
# Cross-builds the Windows programs with Debian's mingw-w64 and makes sure
# Wine is there to test them, installing what is missing (needed for the
# Windows leg of the tests only). Usage: build-windows.sh [DIR]
#   always (when the toolchain is there):  DIR/cli/orvanta-cli.exe, with provision,
#       journal and support-bundle when the static Windows libraries are at hand
#   with Qt for mingw-w64 as well (scripts/windows-sdk.sh):  DIR/gui/orvanta-setup.exe,
#       DIR/package/orvanta-setup-VERSION-win64/ (the deployment folder), its
#       -setup.exe installer and its .zip
#       and DIR/window-checks/orvanta-window-checks.exe, the window checks the
#       Linux test tree runs under Wine (tests/windows/window_checks)
#   with Debian's googletest sources:  the unit tests of the Windows rules, for Wine
#   DIR/windows-outputs.cmake names what was made, for the Linux test tree
# It prints what it left out and why. Exit status 77: the toolchain or Wine
# cannot be installed here, so the whole Windows leg is left out; any other
# failure is a failed build.
# Release, only the targets the tests need, at most ORVANTA_JOBS (default 4)
# compilations at once; ccache is used when present (CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
jobs=${ORVANTA_JOBS:-4}
packages=(
  g++-mingw-w64-x86-64-posix   # the cross compiler (POSIX threads: std::thread, std::mutex)
  wine64                       # runs the programs in the tests
  libgnutls30                  # Wine's CNG (bcrypt) takes AES from it
  nsis                         # makensis: the installer
  icoutils                     # icotool: the program icon as .ico
  librsvg2-bin                 # rsvg-convert: the icon's sizes from the SVG
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools   # moc, rcc, lrelease for the Windows program
  qt6-translations-l10n        # Qt's own Russian and English texts for the folder
  fonts-wine                   # Tahoma for the window under Wine
  xvfb x11-utils               # the window's display in the tests, and xwininfo to see it open
)

if ! scripts/install-packages.sh "${packages[@]}"; then
  echo "The Windows toolchain or Wine cannot be installed here: the Windows leg is left out." >&2
  exit 77
fi

# The SDKs: each one missing leaves its part out (status 77 of windows-sdk.sh);
# any other failure (an override naming no SDK) stops the build.
find_sdk() {
  local status=0
  scripts/windows-sdk.sh "$1" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
}
deps=$(find_sdk deps)
qt=
[ -n "$deps" ] && qt=$(find_sdk qt)

# A Qt that lacks a module the desktop program asks for (gui/CMakeLists.txt)
# cannot build it: the desktop part is left out, the rest goes on.
if [ -n "$qt" ]; then
  modules=$(sed -n 's/^find_package(Qt6 REQUIRED COMPONENTS \(.*\))$/\1/p' gui/CMakeLists.txt)
  for module in $modules; do
    if [ ! -d "$qt/lib/cmake/Qt6$module" ]; then
      echo "Qt for mingw-w64 in $qt has no Qt $module, which the desktop program needs." >&2
      qt=
      break
    fi
  done
fi

options=(-DORVANTA_GUI=OFF)
targets=(orvanta-cli orvanta_port_watcher)
if [ -n "$deps" ]; then
  options+=(-DORVANTA_WINDOWS_DEPS="$deps")
else
  echo "No static Windows libraries: orvanta-cli.exe is built without provision, journal and support-bundle," \
       "and the desktop program is left out." >&2
fi
if [ -n "$qt" ]; then
  options=(-DORVANTA_WINDOWS_DEPS="$deps" -DORVANTA_QT_WINDOWS="$qt" -DORVANTA_GUI=ON)
  targets=(orvanta-cli orvanta-setup orvanta_windows_package)
  # The window checks the tests run under Wine need Qt Test as well.
  if [ -d "$qt/lib/cmake/Qt6Test" ]; then
    options+=(-DORVANTA_WINDOW_CHECKS=ON)
    targets+=(orvanta_window_checks_folder)
  else
    options+=(-DORVANTA_WINDOW_CHECKS=OFF)
    echo "Qt for mingw-w64 in $qt has no Qt Test: the window checks under Wine are left out." >&2
  fi
elif [ -n "$deps" ]; then
  echo "Without a usable Qt for mingw-w64 the desktop program for Windows, its installer and its ZIP are left out." >&2
fi

# The unit tests of the Windows rules, run under Wine (cmake/WindowsUnitTests.cmake).
[ -f /usr/src/googletest/CMakeLists.txt ] && targets+=(orvanta_windows_unit_tests)

# gcc 12 at -O3 reports an overlapping copy inside libstdc++'s inlined
# "text" + std::string (a known false positive of that version); every other
# warning stays an error. A folder configured before with other SDKs is
# configured again from scratch (the toolchain file reads them once).
cache="$build/CMakeCache.txt"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
if [ -f "$cache" ] && { [ "$(cached ORVANTA_QT_WINDOWS)" != "$qt" ] || [ "$(cached ORVANTA_WINDOWS_DEPS)" != "$deps" ]; }; then
  rm -f "$cache"
fi
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
  -DCMAKE_CXX_FLAGS=-Wno-restrict \
  -DORVANTA_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
