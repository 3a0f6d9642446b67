#!/usr/bin/env bash
# Installs the dependencies, builds the plug-in, the application and the tests, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh Lumenfold_VST3 LumenfoldApp LumenfoldTests
cd build
# Some tests open real windows; a virtual display keeps them headless-friendly.
xvfb-run -a ctest --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)"
