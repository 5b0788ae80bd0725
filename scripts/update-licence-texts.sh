#!/usr/bin/env bash
# Copies the licence texts the Windows installer ships into packaging/licenses/
# from where they come from: Debian's common licences (LGPL-3, GPL-3), the Qt
# SDK's LICENSES folder (qtbase's notices; Qt Charts is not shipped), the
# Windows libraries' share/licenses folder, and the Debian copyright files of
# the mingw-w64 runtime the Qt DLLs need. Run it when one of them changes; the
# texts are committed (packaging/licenses/README.md says what each covers).
#
#   scripts/update-licence-texts.sh [QT_SDK] [WINDOWS_DEPS]
#
# QT_SDK and WINDOWS_DEPS are the tarballs of ../shared/qt-windows and
# ../shared/windows-deps (the defaults, beside the repository) or the folders
# they unpack to. Only licence texts are copied, never a library.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_sdk=${1:-../shared/qt-windows/qt-6.4.2-mingw-w64-x86_64.tar.xz}
windows_deps=${2:-../shared/windows-deps/windows-deps-mingw-w64-x86_64.tar.xz}
out=packaging/licenses
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The folder `inner` (a path inside the unpacked tree) of a tarball or folder.
unpacked() {
  local source=$1 inner=$2
  if [ -d "$source" ]; then
    echo "$source/$inner"
  else
    local top
    top=$(tar -tJf "$source" | sed -n '1s,/.*,,p')
    tar -xJf "$source" -C "$tmp" "$top/$inner"
    echo "$tmp/$top/$inner"
  fi
}

need() {
  [ -r "$1" ] || { echo "update-licence-texts: $1 is missing${2:+ ($2)}" >&2; exit 1; }
}

need /usr/share/common-licenses/LGPL-3 base-files
need /usr/share/common-licenses/GPL-3 base-files
gcc_runtime=/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
mingw=/usr/share/doc/mingw-w64-x86-64-dev/copyright
need "$gcc_runtime" "Debian package gcc-mingw-w64-x86-64-posix-runtime"
need "$mingw" "Debian package mingw-w64-x86-64-dev"
qt=$(unpacked "$qt_sdk" LICENSES/qtbase)
deps=$(unpacked "$windows_deps" share/licenses)
need "$qt/debian-copyright" "$qt_sdk"
need "$deps/libzip/LICENSE" "$windows_deps"

rm -rf "$out/qt" "$out/libzip" "$out/zlib" "$out/sqlite3" "$out/qrcodegen" "$out/mingw-w64-runtime"
mkdir -p "$out/qt" "$out/mingw-w64-runtime"
cp /usr/share/common-licenses/LGPL-3 "$out/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$out/GPL-3.txt"
# qtbase's Debian copyright file, the licences its parts are under besides the
# LGPL (its GPL and commercial alternatives do not apply to this program), and
# the notices of the third-party code built into the Qt DLLs.
cp "$qt/debian-copyright" "$out/qt/debian-copyright"
for text in AFL-2.1 Apache-2.0 BSD-3-Clause BSL-1.0 CC0-1.0 MIT; do
  need "$qt/$text.txt" "$qt_sdk"
  cp "$qt/$text.txt" "$out/qt/"
done
cp -R "$qt/3rdparty" "$out/qt/3rdparty"
for library in libzip zlib sqlite3 qrcodegen; do
  cp -R "$deps/$library" "$out/$library"
done
cp "$gcc_runtime" "$out/mingw-w64-runtime/gcc-runtime-copyright"
cp "$mingw" "$out/mingw-w64-runtime/mingw-w64-copyright"
find "$out" -type f -exec chmod 644 {} +
echo "Licence texts are in $out:"
(cd "$out" && find . -type f | sort | sed 's,^\./,  ,')
