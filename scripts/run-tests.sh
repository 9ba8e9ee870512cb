#!/usr/bin/env bash
# Sets the machine up, builds Glyphora with warnings as errors and runs every test headless; then builds it
# again with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs the fast tests and the
# fuzz targets (each for GLYPHORA_FUZZ_SECONDS, 60 by default) in that build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHORA_WERROR=ON >/dev/null
cmake --build build
# Every scene is checked against the C++ types it binds to.
cmake --build build --target all_qmllint
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The same code again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build directory of its own:
# the fast tests and the fuzz targets.
bash scripts/run-sanitized-tests.sh
