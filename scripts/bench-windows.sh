#!/usr/bin/env bash
# Prints the figures of the Windows program under Wine (tests/windows/figures,
# the program windows_figures): the full-memory download through the report
# viewer at 57600 baud as a ratio to the Linux program's download and to the
# line's own time (and the command-line tool's under Wine), the time from the
# start of orvanta-setup.exe to its window on screen, and the longest stall of
# the GUI thread over 20 read/write cycles. About eight minutes, most of it
# the paced downloads. Usage: scripts/bench-windows.sh [FIGURE], FIGURE one of
# FullMemoryDownloadThroughTheWindow, TimeToTheWindow,
# GuiStallDuringReadWriteCycles (default: all). ORVANTA_FIGURES_CLI=0 leaves
# the command-line tool's download out. Exit status 77 where the Windows leg
# cannot be built here.
set -euo pipefail
cd "$(dirname "$0")/.."

windows_build=${ORVANTA_WINDOWS_BUILD:-build/windows}
build=${ORVANTA_BENCH_BUILD:-build/release}
status=0
scripts/build-windows.sh "$windows_build" >/dev/null || status=$?
if [ "$status" -ne 0 ]; then
  echo "The Windows leg cannot be built here (scripts/build-windows.sh: $status)." >&2
  exit "$status"
fi
outputs="$PWD/$windows_build/windows-outputs.cmake"
if ! grep -q ORVANTA_WINDOWS_WINDOW_CHECKS "$outputs"; then
  echo "The Windows build made no window checks (Qt for mingw-w64 with Qt Test is needed)." >&2
  exit 77
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_WINDOWS_OUTPUTS="$outputs" >/dev/null
cmake --build "$build" -j "${ORVANTA_JOBS:-4}" --target windows_figures
if [ "${ORVANTA_FIGURES_CLI:-1}" = 1 ]; then export ORVANTA_FIGURES_CLI=1; else unset ORVANTA_FIGURES_CLI; fi
"$build/tests/windows_figures" --gtest_filter="WindowFigures.${1:-*}"
