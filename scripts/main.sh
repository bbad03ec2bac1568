#!/usr/bin/env bash
# The main job: builds the package and the host program, shows what the
# package is and what is on its palette page, and runs the example tour.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/main"
"$root/scripts/build.sh" "$build" -DQUELT_TESTS=OFF -DQUELT_BENCHMARKS=OFF
host="$build/bin/formhost4"
package="$build/lib/libquelt.so"
"$host" --package "$package" info
"$host" --package "$package" palette
"$host" --package "$package" script "$root/examples/tour.script"
