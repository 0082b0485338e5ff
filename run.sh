#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
sq_install_deps
cmake --preset release
cmake --build --preset release -j "$(nproc)"
app=build/release/src/app/Sequora
if [ -x "$app" ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found. Start Sequora under a virtual display instead:"
        echo "    xvfb-run -a $app"
        exit 1
    fi
    exec "$app" "$@"
fi
for report in examples/*.txt; do
    build/release/src/cli/sequora-parse --out-dir "$(mktemp -d)" "$report"
done
