#!/usr/bin/env bash
# Finds the Windows SDKs of the desktop program's cross build and prints the
# prefix of the one asked for:
#   windows-sdk.sh qt     Qt 6 for mingw-w64 (a prefix holding lib/cmake/Qt6)
#   windows-sdk.sh deps   static SQLite, zlib and libzip for mingw-w64
# In this order:
#   1. the developer's own: ORVANTA_QT_WINDOWS / ORVANTA_WINDOWS_DEPS (the Qt
#      installer's mingw_64 folder, MSYS2's prefix, or any such prefix);
#   2. the tarball of the shared build inputs (qt-windows/, windows-deps/ in
#      ORVANTA_SHARED_DIR, by default the shared/ folder beside the
#      repository, beside its main work tree when this is another git work
#      tree of it, or beside the local checkout it was cloned from), unpacked
#      once per machine into the cache, under a folder named by the tarball's
#      checksum;
#   3. the SDK built from Debian's source packages by
#      scripts/build-qt-windows.sh / scripts/build-windows-deps.sh, which
#      leave it in the same cache.
# The cache is ORVANTA_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/orvanta-setup.
# Exit status 77 when none is at hand (the Windows desktop leg is then left
# out); 2 when an override names a folder that is not such an SDK.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-}
shared=${ORVANTA_SHARED_DIR:-}
if [ -z "$shared" ]; then
  shared=$repo/../shared
  if [ ! -d "$shared" ] && common=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null); then
    shared=$(dirname "$common")/../shared
  fi
  # A clone made elsewhere from a checkout on this machine (CI's clean
  # clone): the shared folder beside the checkout it was cloned from.
  if [ ! -d "$shared" ] && origin=$(git -C "$repo" remote get-url origin 2>/dev/null); then
    origin=${origin#file://}
    if [ -d "$origin" ]; then shared=$(cd "$origin" && pwd)/../shared; fi
  fi
fi
cache=${ORVANTA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-setup}

case $kind in
  qt)
    override=${ORVANTA_QT_WINDOWS:-}; override_name=ORVANTA_QT_WINDOWS
    marker=lib/cmake/Qt6/Qt6Config.cmake
    tarballs=("$shared"/qt-windows/qt-*-mingw-w64-x86_64.tar.xz)
    folder=qt-windows
    builder=scripts/build-qt-windows.sh ;;
  deps)
    override=${ORVANTA_WINDOWS_DEPS:-}; override_name=ORVANTA_WINDOWS_DEPS
    marker=include/sqlite3.h
    tarballs=("$shared"/windows-deps/windows-deps-mingw-w64-x86_64.tar.xz)
    folder=windows-deps
    builder=scripts/build-windows-deps.sh ;;
  *)
    echo "usage: $0 qt|deps" >&2
    exit 2 ;;
esac

if [ -n "$override" ]; then
  if [ ! -f "$override/$marker" ]; then
    echo "$override_name=$override: no $marker there" >&2
    exit 2
  fi
  (cd "$override" && pwd)
  exit 0
fi

tarball=
for t in "${tarballs[@]}"; do [ -f "$t" ] && tarball=$t; done
if [ -n "$tarball" ]; then
  sum=$(sha256sum "$tarball" | cut -c1-16)
  place=$cache/$folder/$sum
  if [ ! -f "$place/ready" ]; then
    mkdir -p "$cache/$folder"
    # One unpacking at a time per machine; a half-unpacked folder is never
    # taken for a whole one (it becomes the SDK only once complete).
    exec 9>"$cache/$folder/.lock"
    flock 9
    if [ ! -f "$place/ready" ]; then
      echo "Unpacking $(basename "$tarball") into $place" >&2
      rm -rf "$place.partial" "$place"
      mkdir -p "$place.partial"
      tar -xJf "$tarball" -C "$place.partial"
      touch "$place.partial/ready"
      mv "$place.partial" "$place"
    fi
    flock -u 9
  fi
  for dir in "$place"/*/; do
    if [ -f "$dir$marker" ]; then
      (cd "$dir" && pwd)
      exit 0
    fi
  done
  echo "$tarball holds no $marker" >&2
  exit 2
fi

built=$cache/$folder/debian
if [ -f "$built/$marker" ]; then
  echo "$built"
  exit 0
fi

echo "No $kind SDK for Windows: set $override_name, put the shared build inputs" \
     "beside the repository (or name them with ORVANTA_SHARED_DIR), or build it once" \
     "from Debian's sources with $builder." >&2
exit 77
