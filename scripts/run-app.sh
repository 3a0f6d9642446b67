#!/usr/bin/env bash
# Installs the dependencies, builds LumenfoldApp and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh LumenfoldApp
exec build/Lumenfold_artefacts/Release/Standalone/LumenfoldApp "$@"
