#!/usr/bin/env bash
# Configures and builds Lumenfold in ./build (Release). Extra arguments are targets.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build build --parallel "$(nproc)" --target "$@"
else
    cmake --build build --parallel "$(nproc)"
fi
# A batch compiled file by file is said last, where it is seen (the test run fails on it too).
scripts/check-batches.sh build || true
