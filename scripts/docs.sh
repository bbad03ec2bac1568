#!/usr/bin/env bash
# Builds the API reference into OUT (default build/docs; open OUT/html/index.html)
# and fails when a public member of the control is undocumented.
#   scripts/docs.sh [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/docs}" && cd "${1:-$root/build/docs}" && pwd)
version=$(sed -n 's/^project(Quelt VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
QUELT_DOCS_OUT="$out" QUELT_VERSION="$version" doxygen docs/Doxyfile
# The control's header and the reference pages must be complete and clean;
# the class library's members are documented in plain comments for now.
if grep -E "QueltDataEntry\.h|/docs/" "$out/warnings.log"; then
  echo "docs: the control's header or a reference page has undocumented or malformed documentation (above)" >&2
  exit 1
fi
echo "docs: $out/html/index.html"
