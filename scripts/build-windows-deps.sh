#!/usr/bin/env bash
# Builds the static libraries the Windows programs link (zlib, libzip,
# SQLite) for mingw-w64 from Debian 12's own source packages, once per
# machine, into the cache where scripts/windows-sdk.sh finds them:
#   ${ORVANTA_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/orvanta-setup}/windows-deps/debian
# For a developer without the shared tarball (or ORVANTA_WINDOWS_DEPS). Under
# a minute of compiling, most of it sqlite3.c.
#
# Settings (environment): ZLIB_VER, LIBZIP_VER, SQLITE_VER (the source
# packages' versions), DEBIAN_URI (the archive; default the first URIs: line
# of /etc/apt/sources.list.d/debian.sources), WORK (the build folder), JOBS.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${ORVANTA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-setup}
prefix=$cache/windows-deps/debian
work=${WORK:-$cache/windows-deps/work}
jobs=${JOBS:-4}
zlib_ver=${ZLIB_VER:-1:1.2.13.dfsg-1}
libzip_ver=${LIBZIP_VER:-1.7.3-1}
sqlite_ver=${SQLITE_VER:-3.40.1-2+deb12u2}
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar
cflags=(-O2 -DNDEBUG)

if [ -f "$prefix/include/sqlite3.h" ]; then
  echo "The Windows libraries are built already: $prefix"
  exit 0
fi

packages=(gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build
          make gcc libc6-dev tcl dpkg-dev xz-utils)
"$repo/scripts/install-packages.sh" "${packages[@]}"

rm -rf "$work" "$prefix.partial"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/etc" \
         "$prefix.partial/include" "$prefix.partial/lib/pkgconfig" "$prefix.partial/share/licenses"
cd "$work"

# The source packages, through apt with a sources list of our own.
uri=${DEBIAN_URI:-$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)}
uri=${uri:-http://deb.debian.org/debian}
echo "deb-src $uri bookworm main" >apt/etc/sources.list
# The security archive carries SQLite's updates.
echo "deb-src ${uri%/debian}/debian-security bookworm-security main" >>apt/etc/sources.list
apt_options=(-o Dir::Etc::sourcelist="$work/apt/etc/sources.list" -o Dir::Etc::sourceparts=-
             -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Get::List-Cleanup=0)
apt-get "${apt_options[@]}" update -qq
apt-get "${apt_options[@]}" source --download-only "zlib=$zlib_ver" "libzip=$libzip_ver" "sqlite3=$sqlite_ver"
for dsc in *.dsc; do
  awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF == 3 {print $1 "  " $3}' "$dsc" | sha256sum -c --quiet
  dpkg-source --no-check -x "$dsc" "src-${dsc%%_*}" >/dev/null
done

# zlib: its library sources with the released zconf.h, archived (the steps of
# zlib's win32/Makefile.gcc, which Debian's source leaves out).
(cd src-zlib && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
                         inftrees trees uncompr zutil; do "$cc" "${cflags[@]}" -c "$c.c" -o "$c.o"; done &&
   "$ar" rcs "$prefix.partial/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefix.partial/include/")

# SQLite: the amalgamation made by SQLite's own build with the build
# machine's compiler, then compiled for Windows with the options the
# programs rely on.
(cd src-sqlite3 && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null &&
   "$cc" "${cflags[@]}" -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 \
         -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_SHARED_CACHE -c sqlite3.c -o sqlite3.o &&
   "$ar" rcs "$prefix.partial/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix.partial/include/")

# libzip: its CMake build against that zlib, static, WinZip AES through CNG.
cmake -S src-libzip -B build-libzip -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DORVANTA_WINDOWS_DEPS="$prefix.partial" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="${cflags[*]}" \
  -DCMAKE_INSTALL_PREFIX="$prefix.partial" -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=ON -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
cmake --build build-libzip -j "$jobs" >/dev/null
cmake --install build-libzip >/dev/null
# Its CMake package leaves zlib to its user: a static libzip needs it.
sed -i 's|^include("${CMAKE_CURRENT_LIST_DIR}/libzip-targets.cmake")|include(CMakeFindDependencyMacro)\nfind_dependency(ZLIB)\n&|' \
  "$prefix.partial/lib/cmake/libzip/libzip-config.cmake"

for library in zlib libzip sqlite3; do
  mkdir -p "$prefix.partial/share/licenses/$library"
  cp "src-$library/debian/copyright" "$prefix.partial/share/licenses/$library/debian-copyright"
done
cp src-libzip/LICENSE "$prefix.partial/share/licenses/libzip/LICENSE"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
echo "The Windows libraries: $prefix"
