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

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DGLYPHORA_SANITIZE=ON -DGLYPHORA_FUZZ=ON -DGLYPHORA_FUZZ_SECONDS="${GLYPHORA_FUZZ_SECONDS:-60}" >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -L "fast|fuzz"
