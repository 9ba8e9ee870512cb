#!/usr/bin/env bash
# Sets the machine up, builds Glyphora and starts it in a phone-sized window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target glyphora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display here: starting Glyphora on a virtual X display (xvfb-run)." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/glyphora "$@"
fi
exec ./build/glyphora "$@"
