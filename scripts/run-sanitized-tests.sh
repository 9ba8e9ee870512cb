#!/usr/bin/env bash
# Builds with clang under ASan and UBSan, runs the fast tests and the fuzz targets (after the plain run's set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DGLYPHORA_SANITIZE=ON -DGLYPHORA_FUZZ=ON -DGLYPHORA_FUZZ_SECONDS="${GLYPHORA_FUZZ_SECONDS:-60}" >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -L "fast|fuzz"
