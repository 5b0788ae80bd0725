#!/usr/bin/env bash
# Renders the program's windows into docs/screenshots/*.png (Russian) and
# docs/screenshots/en/*.png (English, same names): the main window on each tab
# and every dialog, drawn by the window tests whose names end in
# "screenshots_test" with ORVANTA_SCREENSHOT_DIR and ORVANTA_SCREENSHOT_LANG set. Installs what is missing
# (Cyrillic fonts included), builds those tests and runs them on Qt's offscreen
# platform, or under Xvfb with ORVANTA_SCREENSHOT_XVFB=1. Where the Windows
# leg builds (scripts/build-windows.sh), the Windows program under Wine draws
# docs/screenshots/windows/ (and its en/) too: the test WindowsScreenshots of
# tests/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${ORVANTA_SCREENSHOT_BUILD:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=ON -DORVANTA_GUI=ON >/dev/null

mapfile -t programs < <(cmake --build "$build" --target help | sed -n 's/^\(gui_[A-Za-z0-9_]*screenshots_test\):.*/\1/p')
if ((${#programs[@]} == 0)); then
  echo "no screenshot programs found" >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)" --target "${programs[@]}"

run=()
if [ "${ORVANTA_SCREENSHOT_XVFB:-0}" = 1 ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24")
  export QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=offscreen
fi
for lang in ru en; do
  out="$PWD/docs/screenshots"
  [ "$lang" = ru ] || out="$out/$lang"
  mkdir -p "$out"
  export ORVANTA_SCREENSHOT_DIR="$out" ORVANTA_SCREENSHOT_LANG="$lang"
  for program in "${programs[@]}"; do
    echo "== $program ($lang)"
    "${run[@]}" "$build/tests/gui/$program"
  done
  echo "Screenshots ($lang) are in $out"
done

# The Windows program under Wine, when its cross build and Wine are at hand.
windows_build=${ORVANTA_WINDOWS_BUILD:-build/windows}
status=0
scripts/build-windows.sh "$windows_build" >/dev/null || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  exit "$status"
fi
outputs="$PWD/$windows_build/windows-outputs.cmake"
if [ "$status" -eq 77 ] || ! grep -q ORVANTA_WINDOWS_WINDOW_CHECKS "$outputs"; then
  echo "No Windows build of the window checks here: docs/screenshots/windows/ is left as it is."
  exit 0
fi
cmake -S . -B "$build" -DORVANTA_WINDOWS_OUTPUTS="$outputs" >/dev/null
cmake --build "$build" -j "$(nproc)" --target windows_tests
for lang in ru en; do
  out="$PWD/docs/screenshots/windows"
  [ "$lang" = ru ] || out="$out/$lang"
  mkdir -p "$out"
  echo "== the Windows program under Wine ($lang)"
  ORVANTA_SCREENSHOT_DIR="$out" ORVANTA_SCREENSHOT_LANG="$lang" \
    "$build/tests/windows_tests" --gtest_filter='WindowsScreenshots.*'
  echo "Screenshots of the Windows program ($lang) are in $out"
done
