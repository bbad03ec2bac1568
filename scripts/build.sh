#!/usr/bin/env bash
# Configures and builds the project into the given folder; the compiler's
# output is shown only when the build fails. It compiles on every core, or
# on CMAKE_BUILD_PARALLEL_LEVEL of them; with ccache installed, through it.
#   scripts/build.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
build_dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build_dir"
log="$build_dir/build.log"
echo "building in $build_dir"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The test programs use a precompiled header; ccache caches the files that
# include it only when it may overlook the header's macros and timestamps.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros
# Paths are cached relative to the tree and the build folder's own path is
# not part of a file's key, so another copy of the tree (the Debian package
# build's, a fresh clone) compiles a file with the same line from the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if ! { cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" &&
       cmake --build "$build_dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"; } >"$log" 2>&1; then
  cat "$log"
  echo "build failed in $build_dir" >&2
  exit 1
fi
