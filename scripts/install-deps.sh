#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# skipping those already present. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang llvm libclang-rt-14-dev          # sanitizers and libFuzzer
  libssl-dev                             # AES-128 and secure random; the tests check our MD5 against it
  libboost-dev                           # Boost.CRC
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libzip-dev                             # the support bundle (optional: left out without it)
  libsqlite3-dev                         # the production journal (provision, journal)
  qt6-base-dev                                # the desktop program
  qt6-translations-l10n                       # Qt's own Russian texts (Да/Нет/Отмена)
  qt6-l10n-tools                              # lupdate, lrelease: the English translation
  libudev-dev                                 # serial ports plugged in and out
  fonts-dejavu-core                           # Cyrillic text in offscreen windows and screenshots, embedded in certificates
  libqrcodegencpp-dev                         # the QR code on a commissioning certificate
  poppler-utils zbar-tools                    # the tests read certificates back (pdftotext, pdffonts) and decode their QR codes
  xvfb xauth                                  # screenshots under a virtual X server (optional)
  gpsbabel                               # reads our GPX/CSV exports back in tests
  help2man librsvg2-bin                  # manual pages from --help; the icons, PNG from the SVG masters
  dpkg-dev fakeroot file                 # the Debian package (cpack, dpkg-shlibdeps)
  desktop-file-utils appstream man-db    # scripts/check-package.sh validates and renders
  lintian                                # and checks the package against Debian's rules
)
# The Windows leg (g++-mingw-w64-x86-64-posix, wine64, libgnutls30) is
# installed by scripts/build-windows.sh, which leaves that leg out when they
# cannot be installed rather than failing the whole run.

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
