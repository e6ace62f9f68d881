#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the configurator with a
# simulated device attached. Usage: scripts/run.sh [model [simulator options]]
# (default TM-40; e.g. TM-60r2, TM-70, WTR; e.g. TM-50 --onewire-order 2,0,1). Press Connect in the window; for the water meter,
# choose "Orvo WTRC/WTRH" and the simulated port first.
# Without a display, the window is started offscreen, connected to the
# simulated device, and its pages are written as PNG files to screenshots/.
# ORVO_ARGS passes options to the configurator, e.g. ORVO_ARGS=--production
# for the production line's page (which also sets up the PDF print queue).
set -euo pipefail
cd "$(dirname "$0")/.."

MODEL="${1:-TM-40}"
SIM_OPTIONS=("${@:2}")
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "${JOBS:-$(nproc)}"

build/tools/devsim/orvo-devsim --model "$MODEL" "${SIM_OPTIONS[@]}" > build/devsim.port &
SIM=$!
trap 'kill "$SIM" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s build/devsim.port ] && break; sleep 0.1; done
PORT="$(head -1 build/devsim.port)"
echo "Simulated $MODEL on $PORT"

# The production page prints its labels: give it a PDF printer to choose.
case " ${ORVO_ARGS:-} " in
  *" --production "*) bash scripts/demo-printer.sh ;;
esac

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # shellcheck disable=SC2086 # options are split on purpose
  build/app/orvo-configurator ${ORVO_ARGS:-}
else
  echo "No display: writing the connected window's pages to screenshots/"
  model_code="$(build/tools/devsim/orvo-devsim --print-code --model "$MODEL")"
  kill "$SIM" 2>/dev/null || true
  build/tools/screenshots/orvo-screenshots --model "$model_code" --connect --out screenshots
fi
