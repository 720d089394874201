#!/usr/bin/env bash
# Configures (once) and builds into ./build: the given targets, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}"
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
