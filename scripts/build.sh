#!/usr/bin/env bash
# Configures and builds the project into the given folder; the compiler's
# output is shown only when the build fails.
#   scripts/build.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
build_dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build_dir"
log="$build_dir/build.log"
echo "building in $build_dir"
if ! { cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
       cmake --build "$build_dir" -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  echo "build failed in $build_dir" >&2
  exit 1
fi
