#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the tests with clang under
# the address and undefined-behaviour sanitizers together with the libFuzzer
# targets, cross-builds the Windows programs (when mingw-w64 and Wine are
# present or installable; the desktop program, its installer and ZIP when Qt
# for mingw-w64 is found too), then runs the unit tests, the end-to-end
# tests, the Windows programs under Wine and a short run of every fuzz target
# through ctest. First it builds the Debian package and checks it, and that
# nothing its programs link is GPL-only (scripts/check-licences.sh); the same
# for the Windows deployment folder's programs and DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The Debian package, from its own Release build (build/package), and the
# licences of what its programs link: nothing GPL-only in a proprietary
# program.
scripts/check-package.sh
scripts/check-licences.sh "${ORVANTA_PACKAGE_BUILD:-build/package}"/orvanta-setup_*.deb

build=${ORVANTA_TEST_BUILD:-build/test}

# The Windows leg: orvanta-cli.exe and, where Qt for mingw-w64 is at hand,
# the desktop program's folder, installer and ZIP, tested under Wine by
# tests/windows (label windows).
windows_build=${ORVANTA_WINDOWS_BUILD:-build/windows}
windows_outputs=
status=0
windows_start=$SECONDS
scripts/build-windows.sh "$windows_build" || status=$?
if [ "$status" -eq 0 ]; then
  windows_outputs="$PWD/$windows_build/windows-outputs.cmake"
  echo "The Windows build took $((SECONDS - windows_start)) s."
  windows_folder=$(sed -n 's/^set(ORVANTA_WINDOWS_FOLDER "\(.*\)")$/\1/p' "$windows_outputs")
  if [ -n "$windows_folder" ]; then
    find "$windows_folder" \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 scripts/check-licences.sh
  fi
elif [ "$status" -ne 77 ]; then
  exit "$status"
fi

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANTA_SANITIZE=ON -DORVANTA_FUZZ=ON -DORVANTA_WERROR=ON \
  -DORVANTA_BENCH=OFF \
  -DORVANTA_WINDOWS_OUTPUTS="$windows_outputs" -DORVANTA_WINDOWS_CLI=
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
