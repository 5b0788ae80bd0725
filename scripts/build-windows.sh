#!/usr/bin/env bash
# Cross-builds orvanta-cli.exe for 64-bit Windows with Debian's mingw-w64 and
# makes sure Wine is there to run it, installing both when missing (they are
# needed for the Windows leg of the tests only). Usage: build-windows.sh [DIR]
# Exit status 77: the toolchain or Wine cannot be installed here, so the
# Windows leg is left out; any other failure is a failed build.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
packages=(
  g++-mingw-w64-x86-64-posix   # the cross compiler (POSIX threads: std::thread, std::mutex)
  wine64                       # runs the program in the tests
  libgnutls30                  # Wine's CNG (bcrypt) takes AES from it
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing for the Windows leg: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
    echo "The Windows toolchain or Wine cannot be installed here: the Windows leg is left out." >&2
    exit 77
  fi
fi

# gcc 12 at -O3 reports an overlapping copy inside libstdc++'s inlined
# "text" + std::string (a known false positive of that version); every other
# warning stays an error.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-Wno-restrict \
  -DORVANTA_GUI=OFF -DORVANTA_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvanta-cli orvanta_port_watcher
