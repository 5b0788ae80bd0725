#!/usr/bin/env bash
# The main job: installs what is missing, builds, and opens the desktop
# program orvanta-setup on the controller. Without a configured controller
# (ORVANTA_PORT unset) it starts the simulated controller orvanta-sim on a
# pseudo-terminal and points the program at it for this run (--port). Without
# a display it runs a short demonstration with the command-line tool instead
# (identify the controller, read its configuration into a profile file,
# download the last 1000 reports and export them) and says how to open the
# window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=${ORVANTA_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

cli="$build/cli/orvanta-cli"
setup="$build/gui/orvanta-setup"
out=${ORVANTA_DEMO_DIR:-$PWD/demo}
mkdir -p "$out"

port=${ORVANTA_PORT:-}
sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null; true; }
trap cleanup EXIT

if [ -z "$port" ]; then
  echo "No controller configured (ORVANTA_PORT): starting the simulated controller."
  # The demonstration's positions go to no tile server: the map stays off
  # unless ORVANTA_TILE_URL names one (or the settings name a map file).
  export ORVANTA_TILE_URL=${ORVANTA_TILE_URL-}
  port="$out/orvanta-sim.tty"
  control="$out/orvanta-sim.control"
  # A new report every 10 s and a control channel: the simulated controller
  # is the vehicle of the commissioning window ("Сервис" > "Проверка установки...").
  "$build/sim/orvanta-sim" --link "$port" --control "$control" --live-interval 10 >"$out/orvanta-sim.log" 2>&1 &
  sim_pid=$!
  for _ in $(seq 50); do [ -e "$port" ] && break; sleep 0.1; done
  [ -e "$port" ] || { echo "the simulated controller did not start; see $out/orvanta-sim.log" >&2; exit 1; }
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The program asks for the controller's password itself when it needs one.
  echo "Opening orvanta-setup on $port"
  open_args=()
  if [ -n "$sim_pid" ]; then
    # The demonstration opens the commissioning window ("Сервис" > "Проверка
    # установки...") once the simulated controller answers, where it is built.
    if "$setup" --help | grep -q 'commissioning'; then
      open_args=(--open commissioning)
      echo "The commissioning window opens once the simulated controller answers: press \"Старт\" and act"
    else
      echo "Commissioning: open \"Сервис\" > \"Проверка установки...\", press \"Старт\" and act"
    fi
    echo "as the vehicle does, through the simulator's control channel, e.g."
    echo "  echo 'ignition on' > $control     echo 'ignition off' > $control    echo 'motion on' > $control"
    echo "  echo 'input 2 on' > $control      echo 'supply 8.5' > $control      echo 'fix none' > $control"
    echo "  echo 'registered off' > $control  echo 'sensor 1 fault' > $control  echo 'reset' > $control"
    echo "(orvanta-sim --help lists every command)."
    echo "ignition off" >"$control"
  fi
  "$setup" --port "$port" "${open_args[@]}"
  exit 0
fi

echo "No display: running the command-line demonstration instead of the window."
# orvanta-cli takes ORVANTA_PASSWORD from the environment itself, so the
# password never stands on a command line, where every user could read it.
password_args=()

set -x
"$cli" --port "$port" "${password_args[@]}" identify
"$cli" --port "$port" "${password_args[@]}" read-config "$out/controller.ovp"
"$cli" show-config "$out/controller.ovp" | head -n 20
"$cli" --port "$port" "${password_args[@]}" reports --last 1000 --out "$out/reports.txt" --format text
"$cli" --port "$port" "${password_args[@]}" reports --last 1000 --out "$out/reports.gpx" --format gpx
# Commissioning: the automatic steps, the certificate and the JSON export.
"$cli" --port "$port" "${password_args[@]}" commission --non-interactive --journal "$out/production.sqlite" \
  --vehicle-plate "А123ВС 77" --vin XTA21099071234567 --report-timeout 30 \
  --pdf "$out/certificate.pdf" --json "$out/commissioning.json" || true
set +x
echo "Profile, text export, GPX track, certificate and its JSON are in $out"
echo "To open the desktop program, run scripts/run.sh in a desktop session (X11 or Wayland),"
echo "or from here under a virtual display: xvfb-run -a $setup --port PORT"
