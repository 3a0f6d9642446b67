#!/usr/bin/env bash
# Fails when any batch of the build folder given (default ./build) had to be
# compiled file by file (see compile-batch.sh): its files then cost their
# compile twice on every clean build. Tell the clashing names apart.
set -uo pipefail
dir=${1:-build}
marks=$(find "$dir" -name '*.fell-back' 2>/dev/null | sort)
[ -z "$marks" ] && exit 0
echo "error: some batches do not compile as one file; tell the clashing names apart:"
for m in $marks; do sed 's/^/  /' "$m"; done
exit 1
