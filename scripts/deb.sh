#!/usr/bin/env bash
# Makes the Debian package: a build for use (no tests, no benchmarks) with
# the prefix /usr, packed by CPack. Prints where the package is.
#   scripts/deb.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${1:-$root/build/deb}
"$root/scripts/build.sh" "$build" -DCMAKE_INSTALL_PREFIX=/usr -DQUELT_TESTS=OFF -DQUELT_BENCHMARKS=OFF
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
find "$build" -maxdepth 1 -name '*.deb' -newer "$build/build.log"
