#!/usr/bin/env bash
# The licence check of the shipped programs (scripts/check-licences.sh):
#   check_licences_test.sh CHECK copyrights   Debian copyright files of known
#                                             licences, and an ELF program (alone
#                                             and in a .deb) whose C library is
#                                             made GPL-only
#   check_licences_test.sh CHECK windows      a Windows program, its DLL and a
#                                             plugin's (exit 77 without mingw-w64)
#   check_licences_test.sh CHECK texts        packaging/licenses and its README
set -euo pipefail
check=$1
part=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# copyright PACKAGE: the package's copyright file in the fixture's doc folder,
# from standard input.
copyright() {
  mkdir -p "$tmp/doc/$1"
  cat >"$tmp/doc/$1/copyright"
}

# expect PACKAGE VERDICT: what the check says of the package's copyright file,
# and its exit status with it.
expect() {
  local output status=0 verdict
  output=$("$check" --doc-dir "$tmp/doc" --copyright "$tmp/doc/$1/copyright" 2>&1) || status=$?
  verdict=$(awk 'NR == 1 { print $1 }' <<<"$output")
  [ "$verdict" = "$2" ] || fail "$1: expected $2, got: $output"
  if [ "$2" = ok ]; then
    [ "$status" -eq 0 ] || fail "$1: judged ok, yet exit status $status"
  else
    [ "$status" -eq 1 ] || fail "$1: judged $verdict, yet exit status $status"
  fi
}

dep5='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: fixture
'

if [ "$part" = copyrights ]; then
# name | verdict | the "License:" of "Files: *", next to an examples paragraph
# under BSD (which must not make a GPL-only library look permissive).
while IFS='|' read -r name verdict licence; do
  [ -n "$name" ] || continue
  copyright "$name" <<TEXT
${dep5}
Files: *
Copyright: 2020 Someone
License: ${licence}

Files: examples/*
Copyright: 2020 Someone
License: BSD-3-clause
TEXT
  expect "$name" "$verdict"
done <<'CASES'
charts-like|gpl-only|GPL-3
readline-like|gpl-only|GPL-3+
gpl2-only-spdx|gpl-only|GPL-2.0-only
agpl|gpl-only|AGPL-3+
gpl-with-commercial|gpl-only|GPL-3 or LicenseRef-Qt-Commercial
gpl-openssl-exception|gpl-only|GPL-2+ with OpenSSL exception
gpl-and-mit|gpl-only|GPL-2 and MIT
qtbase-like|ok|LGPL-3 or GPL-2
lgpl|ok|LGPL-2.1+
gcc-runtime|ok|GPL-3+ with GCC-Runtime-3.1 exception
classpath|ok|GPL-2 with Classpath exception
bsd-or-gpl|ok|BSD-3-clause or GPL-2
dbus-like|ok|GPL-2+ or AFL-2.1, and Expat and Tcl-BSDish
comma-and|gpl-only|MIT or Apache-2.0, and GPL-2
public-domain|ok|public-domain
CASES

# The main paragraph written the other ways the format allows: "*" on a
# continuation line, tabs, and not first.
copyright continued <<TEXT
${dep5}
Files: debian/*
Copyright: 2020 Someone
License: MIT

Files:
 *
Copyright: 2020 Someone
License:	GPL-2+
TEXT
expect continued gpl-only

# Without a "Files: *" paragraph the first one stands for the package.
copyright no-star <<TEXT
${dep5}
Files: src/*
Copyright: 2020 Someone
License: GPL-2

Files: doc/*
Copyright: 2020 Someone
License: MIT
TEXT
expect no-star gpl-only

copyright no-licence <<TEXT
${dep5}
Files: *
Copyright: 2020 Someone
TEXT
expect no-licence unknown

# Free-form files, read by their words.
copyright free-gpl <<'TEXT'
This package was debianized by someone.
    This program is free software; you can redistribute it and/or modify
    it under the terms of the GNU General Public License as published by
    the Free Software Foundation; either version 2 of the License, or
    (at your option) any later version.
On Debian systems, the complete text of the GNU General Public License
can be found in /usr/share/common-licenses/GPL-2.
TEXT
expect free-gpl gpl-only

copyright free-lgpl <<'TEXT'
    This library is free software; you can redistribute it and/or modify it
    under the terms of the GNU Lesser General Public License as published by
    the Free Software Foundation; either version 2.1 of the License.
TEXT
expect free-lgpl ok

copyright free-runtime <<'TEXT'
Libraries of the compiler are under the GNU General Public License, version 3,
with the GCC Runtime Library Exception (included in this file).
TEXT
expect free-runtime ok

copyright free-nothing <<'TEXT'
Copyright 2020 Someone. All rights reserved.
TEXT
expect free-nothing unknown
fi

case $part in
  copyrights)
    # A real program: /bin/true needs the C library, whose copyright file is
    # here made GPL-only; the check must name it and fail.
    program=/bin/true
    library_package=$(dpkg -S "$(ldd "$program" | awk '/libc\.so/ { print $3 }')" 2>/dev/null |
                      sed -n '1s/[:,].*//p') || true
    if [ -z "$library_package" ]; then
      fail "the C library of $program is in no Debian package"
    else
      copyright "$library_package" <<TEXT
${dep5}
Files: *
Copyright: 2020 Someone
License: GPL-3+
TEXT
      status=0
      output=$("$check" --doc-dir "$tmp/doc" "$program" 2>&1) || status=$?
      [ "$status" -eq 1 ] || fail "a program linking a GPL-only library passed: $output"
      grep -q "gpl-only .*libc\.so.*$library_package: GPL-3+" <<<"$output" || fail "the GPL-only library is not named: $output"
      # A review that names this library of this package lets it pass; one
      # naming the library of another package does not.
      # (the C library's package also holds the loader: both are reviewed)
      sonames=$(ldd "$program" | awk '/libc\.so|ld-linux/ { n = split($1, p, "/"); print p[n] }')
      for soname in $sonames; do
        echo "$soname $library_package LGPL-2.1+ the fixture's review"
      done >"$tmp/reviewed.map"
      status=0
      output=$("$check" --doc-dir "$tmp/doc" --reviewed "$tmp/reviewed.map" "$program" 2>&1) || status=$?
      [ "$status" -eq 0 ] && grep -q "ok .*libc\.so.*reviewed: LGPL-2.1+" <<<"$output" ||
        fail "a reviewed library was not taken as reviewed: $output"
      sed -i "s/ $library_package / another-package /" "$tmp/reviewed.map"
      status=0
      output=$("$check" --doc-dir "$tmp/doc" --reviewed "$tmp/reviewed.map" "$program" 2>&1) || status=$?
      [ "$status" -eq 1 ] || fail "a review of another package's library let a GPL-only library pass: $output"
      # The same program with the library's real licence passes.
      status=0
      output=$("$check" "$program" 2>&1) || status=$?
      [ "$status" -eq 0 ] || fail "$program with the system's copyright files failed: $output"

      # A package holding the program and files that are no programs (the
      # last one found among them): its program is judged, the rest passed by.
      package=$tmp/package
      mkdir -p "$package/DEBIAN" "$package/usr/bin" "$package/usr/share/doc/fixture"
      printf 'Package: fixture\nVersion: 1\nArchitecture: all\nMaintainer: Someone <someone@example.org>\nDescription: fixture\n' \
        >"$package/DEBIAN/control"
      cp "$program" "$package/usr/bin/fixture"
      echo text >"$package/usr/share/doc/fixture/zz-last"
      dpkg-deb --root-owner-group --build "$package" "$tmp/fixture.deb" >/dev/null
      status=0
      output=$("$check" "$tmp/fixture.deb" 2>&1) || status=$?
      [ "$status" -eq 0 ] || fail "a package of permissively licensed programs failed: $output"
      grep -q "^fixture.deb: usr/bin/fixture" <<<"$output" || fail "the package's program was not judged: $output"
      status=0
      output=$("$check" --doc-dir "$tmp/doc" "$tmp/fixture.deb" 2>&1) || status=$?
      [ "$status" -eq 1 ] && grep -q "gpl-only .*libc\.so" <<<"$output" ||
        fail "a package whose program links a GPL-only library passed: $output"
    fi
    ;;
  windows)
    cc=x86_64-w64-mingw32-gcc-posix
    command -v "$cc" >/dev/null || command -v "${cc%-posix}" >/dev/null || { echo "no mingw-w64 C compiler"; exit 77; }
    command -v "$cc" >/dev/null || cc=${cc%-posix}
    dist=$tmp/dist
    mkdir -p "$dist/platforms"
    printf '__declspec(dllexport) int fixture(void) { return 1; }\n' >"$tmp/fixture.c"
    printf '__declspec(dllimport) int fixture(void);\nint main(void) { return fixture(); }\n' >"$tmp/program.c"
    printf '__declspec(dllimport) int fixture(void);\nint plugin(void) { return fixture(); }\n' >"$tmp/plugin.c"
    "$cc" -shared -o "$dist/fixture.dll" "$tmp/fixture.c"
    "$cc" -o "$dist/program.exe" "$tmp/program.c" -L"$dist" -lfixture
    "$cc" -shared -o "$dist/platforms/plugin.dll" "$tmp/plugin.c" -L"$dist" -lfixture
    copyright fixture-gpl <<TEXT
${dep5}
Files: *
Copyright: 2020 Someone
License: GPL-3
TEXT
    copyright fixture-lgpl <<TEXT
${dep5}
Files: *
Copyright: 2020 Someone
License: LGPL-3 or GPL-2
TEXT
    for verdict in gpl-only ok; do
      package=fixture-gpl
      [ "$verdict" = ok ] && package=fixture-lgpl
      printf '# fixture\nfixture.dll %s\nplugin.dll %s\n' "$package" fixture-lgpl >"$tmp/map"
      status=0
      output=$("$check" --doc-dir "$tmp/doc" --windows-map "$tmp/map" "$dist/program.exe" \
               "$dist/platforms/plugin.dll" 2>&1) || status=$?
      # The program's DLL is judged once, and the system's DLLs not at all.
      [ "$(grep -cE '^  [a-z-]+ +fixture\.dll ' <<<"$output")" -eq 1 ] || fail "fixture.dll not judged exactly once: $output"
      grep -qi 'kernel32' <<<"$output" && fail "a Windows system DLL was judged: $output"
      if [ "$verdict" = ok ]; then
        [ "$status" -eq 0 ] || fail "a program with LGPL DLLs failed: $output"
      else
        [ "$status" -eq 1 ] || fail "a program with a GPL-only DLL passed: $output"
        grep -q "gpl-only .*fixture.dll .*fixture-gpl: GPL-3" <<<"$output" || fail "the GPL-only DLL is not named: $output"
      fi
    done
    # With the program's own map, a Qt Charts DLL beside the program fails
    # (GPL-3 in Debian's copyright, or no copyright file where it is not
    # installed), and a DLL no line names is not taken on trust.
    here=$(cd "$(dirname "$0")" && pwd)
    for name in Qt6Charts.dll libunnamed.dll; do
      mkdir -p "$tmp/real/$name.d"
      "$cc" -shared -o "$tmp/real/$name.d/$name" "$tmp/fixture.c"
      status=0
      output=$("$check" --windows-map "$here/../../packaging/licenses/windows-libraries.map" \
               "$tmp/real/$name.d/$name" 2>&1) || status=$?
      [ "$status" -eq 1 ] || fail "$name passed with the program's map: $output"
    done
    grep -q "Qt6Charts.dll .*libqt6charts6" <<<"$(
      "$check" --windows-map "$here/../../packaging/licenses/windows-libraries.map" \
               "$tmp/real/Qt6Charts.dll.d/Qt6Charts.dll" 2>&1)" || fail "Qt6Charts.dll is not tied to libqt6charts6"

    # A DLL neither shipped nor Windows' own is not taken on trust.
    rm "$dist/fixture.dll"
    status=0
    output=$("$check" --doc-dir "$tmp/doc" --windows-map "$tmp/map" "$dist/program.exe" 2>&1) || status=$?
    [ "$status" -eq 1 ] && grep -q "unknown .*fixture.dll" <<<"$output" || fail "a missing DLL passed: $output"
    ;;
  texts)
    # packaging/licenses: every file its README names is there, every file
    # there is named, and the GNU licences are Debian's own texts.
    here=$(cd "$(dirname "$0")" && pwd)
    texts=$here/../../packaging/licenses
    named=$(sed -n 's/^| \(`[^|]*`\) |.*/\1/p' "$texts/README.md" | grep -o '`[^`]*`' | tr -d '`')
    [ -n "$named" ] || fail "the README names no file"
    while read -r entry; do
      [ -e "$texts/$entry" ] || fail "the README names $entry, which is not there"
      [ -d "$texts/$entry" ] || [ -s "$texts/$entry" ] || fail "$entry is empty"
    done <<<"$named"
    while IFS= read -r file; do
      covered=
      while read -r entry; do
        [[ $file == "$entry" || ( $entry == */ && $file == "$entry"* ) ]] && covered=1
      done <<<"$named"
      [ -n "$covered" ] || fail "packaging/licenses/$file is named in no line of the README"
    done < <(cd "$texts" && find . -type f ! -name README.md ! -name windows-libraries.map ! -name reviewed-libraries.map | sed 's,^\./,,')
    for licence in LGPL-3 GPL-3; do
      [ -r "/usr/share/common-licenses/$licence" ] || continue
      cmp -s "/usr/share/common-licenses/$licence" "$texts/$licence.txt" || fail "$licence.txt is not Debian's text"
    done
    ;;
  *)
    echo "unknown part $part" >&2
    exit 2
    ;;
esac

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the licence check judges every case as it should"
