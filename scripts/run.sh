#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the configurator with a
# simulated device attached. Usage: scripts/run.sh [model]   (default TM-40;
# e.g. TM-60r2, TM-70, WTR). Until the configurator window exists, a console
# check connects to the simulated device and prints what it read.
set -euo pipefail
cd "$(dirname "$0")/.."

MODEL="${1:-TM-40}"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "${JOBS:-$(nproc)}"

build/tools/devsim/orvo-devsim --model "$MODEL" > build/devsim.port &
SIM=$!
trap 'kill "$SIM" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s build/devsim.port ] && break; sleep 0.1; done
PORT="$(head -1 build/devsim.port)"
echo "Simulated $MODEL on $PORT"

if [ -x build/app/orvo-configurator ]; then
  build/app/orvo-configurator
else
  model_code=32
  [ "${MODEL^^}" = "WTR" ] && model_code=36
  build/tools/linkcheck/orvo-linkcheck --model "$model_code" --port "$PORT"
fi
