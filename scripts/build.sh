#!/usr/bin/env bash
# Configures (once) and builds the given targets, or everything: into ./build, the tests' Debug
# build, or into the folder BUILD_DIR names with the type BUILD_TYPE (scripts/run.sh: Release).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}"
if [ $# -gt 0 ]; then
  cmake --build "$dir" --target "$@"
else
  cmake --build "$dir"
fi
