#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the tests with clang under
# the address and undefined-behaviour sanitizers together with the libFuzzer
# targets, cross-builds the command-line tool for Windows (when mingw-w64 and
# Wine are present or installable), then runs the unit tests, the end-to-end
# tests, the Windows tool under Wine and a short run of every fuzz target
# through ctest. First it builds the Debian package and checks it, and that
# nothing its programs link is GPL-only (scripts/check-licences.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The Debian package, from its own Release build (build/package), and the
# licences of what its programs link: nothing GPL-only in a proprietary
# program.
scripts/check-package.sh
scripts/check-licences.sh "${ORVANTA_PACKAGE_BUILD:-build/package}"/orvanta-setup_*.deb

build=${ORVANTA_TEST_BUILD:-build/test}

# The Windows leg: orvanta-cli.exe, tested under Wine by tests/windows.
windows_build=${ORVANTA_WINDOWS_BUILD:-build/windows}
windows_cli=
status=0
scripts/build-windows.sh "$windows_build" || status=$?
if [ "$status" -eq 0 ]; then
  windows_cli="$PWD/$windows_build/cli/orvanta-cli.exe"
elif [ "$status" -ne 77 ]; then
  exit "$status"
fi

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANTA_SANITIZE=ON -DORVANTA_FUZZ=ON -DORVANTA_WERROR=ON \
  -DORVANTA_BENCH=OFF \
  -DORVANTA_WINDOWS_CLI="$windows_cli"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
