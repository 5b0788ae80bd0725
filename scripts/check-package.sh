#!/usr/bin/env bash
# Builds the Debian package from a Release build (build/package, or the
# directory given as $1) and checks it without installing it: lintian finds
# no error or warning, the file name, the control fields and the library
# dependencies, the changelog's version, the desktop entry and the
# software-centre data through their validators, then the unpacked tree: the
# programs run (they answer --help and --version without a display, the
# command-line tool reads a profile from the packaged simulator and shows
# it), the manual pages render with the version, the icons and the menu
# entry are in place.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${1:-${ORVANTA_PACKAGE_BUILD:-build/package}}
# Debian's hardening flags, as a Debian package's build takes them from
# dpkg-buildflags: stack protector, fortified C library calls, relocations
# read-only and bound at start. Without its -g and -O2: the programs are
# stripped, and a Release build has its own -O3.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DORVANTA_GUI=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF -DORVANTA_FUZZ=OFF -DORVANTA_SANITIZE=OFF
cmake --build "$build" -j "$(nproc)"

rm -f "$build"/orvanta-setup_*.deb
(cd "$build" && cpack -G DEB)

tmp=$(mktemp -d)
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

# ---------------------------------------------------------------- the .deb
debs=("$build"/orvanta-setup_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "check-package: expected one .deb in $build" >&2; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "orvanta-setup_${version}_${arch}.deb" ] ||
  fail "package file $(basename "$deb") is not orvanta-setup_${version}_${arch}.deb"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
for field in Maintainer Section Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "control field $field is empty"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends names no libqt6 package (dpkg-shlibdeps did not run?)"
# Outputs are captured before grep -q reads them: with pipefail, grep leaving
# early would fail the writer with a broken pipe.
info=$(dpkg-deb -I "$deb")
grep -q '^ Depends: .*libqt6' <<<"$info" || fail "dpkg-deb -I shows no Depends line with libqt6"

# Lintian's errors and warnings fail the check; its informational notes are
# shown. Nothing is overridden: a tag let pass would go into an overrides
# file the package installs (usr/share/lintian/overrides/orvanta-setup),
# with its reason in a comment beside it.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" || lintian_status=$?
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (exit status $lintian_status)"

root=$tmp/root
dpkg-deb -x "$deb" "$root"

# The copyright file is there, and the changelog's newest entry is this version.
doc=$root/usr/share/doc/orvanta-setup
[ -s "$doc/copyright" ] || fail "usr/share/doc/orvanta-setup/copyright missing"
# It says the desktop program uses Qt under the LGPL-3 and where Qt's source is.
grep -q 'GNU Lesser General Public License' "$doc/copyright" && grep -q 'qt6-base' "$doc/copyright" ||
  fail "the copyright file carries no notice of Qt under the LGPL-3 and of its source"
if [ -s "$doc/changelog.gz" ]; then
  gzip -dc "$doc/changelog.gz" >"$tmp/changelog"
  logged=$(dpkg-parsechangelog -l "$tmp/changelog" -S Version) || fail "the changelog does not parse"
  [ "$logged" = "$version" ] || fail "the changelog's newest entry is $logged, the package is $version"
else
  fail "usr/share/doc/orvanta-setup/changelog.gz missing"
fi

# ------------------------------------------------------------ the files
app_id=ru.orvanta.setup
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
for program in orvanta-setup orvanta-cli orvanta-sim; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program missing"
done
[ -s "$root/usr/share/orvanta-setup/provider.ini" ] || fail "the shipped provider.ini is missing"
[ -s "$desktop" ] || fail "desktop entry missing"
[ -s "$metainfo" ] || fail "metainfo missing"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/orvanta-setup.svg" ] || fail "scalable icon missing"
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/orvanta-setup.png
  if [ ! -s "$icon" ]; then
    fail "icon ${size}x${size} missing"
  else
    kind=$(file "$icon")
    grep -q "PNG image data, $size x $size" <<<"$kind" || fail "icon ${size}x${size} is not a ${size}x${size} PNG"
  fi
done

# The menu entry starts a packaged program and names a packaged icon.
grep -qx 'Exec=orvanta-setup' "$desktop" || fail "desktop entry's Exec is not orvanta-setup"
grep -qx 'Icon=orvanta-setup' "$desktop" || fail "desktop entry's Icon is not orvanta-setup"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate failed"
grep -qE '^[EW]:' <<<"$report" && fail "appstreamcli validate: $report"
echo "$report"

# The manual pages render to text that names their program and the version.
for program in orvanta-setup orvanta-cli orvanta-sim; do
  page=$root/usr/share/man/man1/$program.1.gz
  if [ ! -s "$page" ]; then
    fail "manual page of $program missing"
    continue
  fi
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b) || fail "man -l $program.1.gz failed"
  grep -q "^NAME" <<<"$text" && grep -q "$program" <<<"$text" || fail "manual page of $program renders empty"
  grep -qF "Orvanta-Setup $version" <<<"$text" || fail "manual page of $program does not show version $version"
done
text=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/orvanta-cli.1.gz" 2>/dev/null | col -b)
grep -q 'show-config' <<<"$text" || fail "the manual page of orvanta-cli does not list its commands"

# ------------------------------------------------------- the programs run
export HOME=$tmp/home
unset XDG_DATA_HOME ORVANTA_HOME
mkdir -p "$HOME"
bin=$root/usr/bin
# --help and --version need neither a display nor a controller.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help=$("${headless[@]}" "$bin/orvanta-cli" --help) || fail "orvanta-cli --help failed"
grep -q 'show-config' <<<"$help" || fail "orvanta-cli --help lists no commands"
help=$("${headless[@]}" "$bin/orvanta-setup" --help) || fail "orvanta-setup --help failed without a display"
grep -q -- '--port' <<<"$help" || fail "orvanta-setup --help shows no options"
for program in orvanta-cli orvanta-setup; do
  shown=$("${headless[@]}" "$bin/$program" --version) || fail "$program --version failed without a display"
  [ "$shown" = "$program $version"$'\n'"orvanta core $version" ] ||
    fail "$program --version printed \"$shown\", not its version $version and the core's"
done

port=$tmp/port
"$bin/orvanta-sim" --link "$port" >"$tmp/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do
  [ -e "$port" ] && break
  sleep 0.2
done
profile=$tmp/read.ovp
if [ ! -e "$port" ]; then
  fail "orvanta-sim made no port: $(cat "$tmp/sim.out")"
elif ! timeout 60 "$bin/orvanta-cli" --port "$port" read-config "$profile"; then
  fail "orvanta-cli read-config from the simulator failed"
else
  shown=$("$bin/orvanta-cli" show-config "$profile") || fail "orvanta-cli show-config failed"
  grep -q '^serverIp: ' <<<"$shown" || fail "orvanta-cli show-config shows no configuration"
  # The desktop program starts on the packaged files and keeps running.
  status=0
  QT_QPA_PLATFORM=offscreen timeout 5 "$bin/orvanta-setup" --port "$port" --data-dir "$tmp/data" \
    >"$tmp/gui.out" 2>&1 || status=$?
  [ "$status" -eq 124 ] || fail "orvanta-setup ended with $status within 5 s: $(cat "$tmp/gui.out")"
fi

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures check(s) failed for $deb" >&2
  exit 1
fi
echo "check-package: $deb is good"
