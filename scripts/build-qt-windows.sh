#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (mingw-w64, shared libraries, posix threads)
# from Debian 12's own qt6-base source package, once per machine, into the
# cache where scripts/windows-sdk.sh finds it:
#   ${ORVANTA_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/orvanta-setup}/qt-windows/debian
# For a developer with neither a Qt for MinGW of their own (ORVANTA_QT_WINDOWS)
# nor the shared SDK tarball. It takes about 50 CPU minutes (some 25-30
# minutes on 2 cores) and 1.1 GB of memory, plus a download of about 50 MB;
# CI never runs it. The desktop program needs Qt Base alone (Core, Gui,
# Widgets, the Windows platform and style plugins).
#
# Settings (environment):
#   QTBASE_VER   the source package's version (default 6.4.2+dfsg-10, the version of
#                Debian 12's Qt, whose moc, rcc and uic the cross build runs)
#   DEBIAN_URI   the archive (default: the first URIs: line of
#                /etc/apt/sources.list.d/debian.sources)
#   SRC_DIR      a folder already holding the .dsc, .orig.tar.* and .debian.tar.*
#                (their checksums are checked against the .dsc either way)
#   WORK         the build folder (default: the cache's qt-windows/work); kept
#                after a failure, removed after success unless KEEP_BUILD=1
#   JOBS         parallel compilations (default 4)
#   STEPS        "all" (default), or "configure" to stop once Qt is configured
# Needs Debian's g++-mingw-w64-x86-64-posix, cmake, ninja-build, perl,
# python3, dpkg-dev and qt6-base-dev-tools (which it installs when missing).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${ORVANTA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-setup}
prefix=$cache/qt-windows/debian
version=${QTBASE_VER:-6.4.2+dfsg-10}
work=${WORK:-$cache/qt-windows/work}
jobs=${JOBS:-4}
steps=${STEPS:-all}

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "Qt for Windows is built already: $prefix"
  exit 0
fi

packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build
          perl python3 dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools)
"$repo/scripts/install-packages.sh" "${packages[@]}"

mkdir -p "$work"
cd "$work"

# --- the source package, through apt with a sources list of our own: the
# system's apt configuration is neither read for sources nor changed.
if [ -n "${SRC_DIR:-}" ]; then
  cp "$SRC_DIR"/qt6-base_"${version#*:}"*.dsc "$SRC_DIR"/qt6-base_*.orig.tar.* "$SRC_DIR"/qt6-base_*.debian.tar.* .
elif ! ls qt6-base_*.dsc >/dev/null 2>&1; then
  uri=${DEBIAN_URI:-$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)}
  uri=${uri:-http://deb.debian.org/debian}
  mkdir -p apt/lists/partial apt/cache/archives/partial apt/etc
  echo "deb-src $uri bookworm main" >apt/etc/sources.list
  apt_options=(-o Dir::Etc::sourcelist="$work/apt/etc/sources.list" -o Dir::Etc::sourceparts=-
               -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
               -o APT::Get::List-Cleanup=0)
  echo "Fetching the source package qt6-base $version from $uri"
  apt-get "${apt_options[@]}" update -qq
  apt-get "${apt_options[@]}" source --download-only "qt6-base=$version"
fi
dsc=$(ls qt6-base_*.dsc | head -n 1)
# The checksums the .dsc lists are checked here too, whatever brought the files.
awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF == 3 {print $1 "  " $3}' "$dsc" | sha256sum -c --quiet
rm -rf source
dpkg-source --no-check -x "$dsc" source >/dev/null

# --- configure: shared libraries, Release, Qt's bundled third-party code
# only (never the mingw sysroot's zlib), the build machine's Qt as host tools.
cmake -S source -B build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_dbus=OFF `# no D-Bus on Windows` \
  -DFEATURE_sql=OFF `# the program uses SQLite directly; Debian's source has no bundled SQLite` \
  -DFEATURE_icu=OFF `# Windows' own APIs instead` \
  -DFEATURE_openssl=OFF -DFEATURE_schannel=ON `# TLS through Windows' Schannel` \
  -DFEATURE_direct2d=ON `# Qt 6.4's PrintSupport does not link without it` \
  -DFEATURE_tabletevent=OFF `# Debian's source leaves out the Wintab headers` \
  -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_gssapi=OFF -DFEATURE_libproxy=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
if [ "$steps" = configure ]; then
  echo "Configured in $work/build (STEPS=configure): not built."
  exit 0
fi

# --- build, install, and keep what a program's build and deployment need.
cmake --build build -j "$jobs"
rm -rf "$prefix.partial"
cmake --install build
find "$prefix.partial" \( -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
rm -rf "$prefix.partial/doc"
licenses=$prefix.partial/LICENSES/qtbase
mkdir -p "$licenses/3rdparty"
cp source/LICENSES/*.txt "$licenses/"
cp source/debian/copyright "$licenses/debian-copyright"
(cd source/src/3rdparty && find . \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -name qt_attribution.json \) \
   -exec cp --parents {} "$licenses/3rdparty/" \;)
echo "qt6-base $version (Debian 12 source package), built by scripts/build-qt-windows.sh" >"$prefix.partial/BUILDINFO.txt"
mv "$prefix.partial" "$prefix"
[ "${KEEP_BUILD:-0}" = 1 ] || rm -rf "$work"
echo "Qt for Windows: $prefix"
