#!/usr/bin/env bash
# Builds the API reference into OUT (default build/docs; open OUT/html/index.html)
# and fails on any warning: an undocumented member of an installed header, a
# broken reference, a malformed page.
#   scripts/docs.sh [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/docs}" && cd "${1:-$root/build/docs}" && pwd)
version=$(sed -n 's/^project(Quelt VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
QUELT_DOCS_OUT="$out" QUELT_VERSION="$version" doxygen docs/Doxyfile
if [[ -s "$out/warnings.log" ]]; then
  cat "$out/warnings.log" >&2
  echo "docs: $(grep -c 'warning:' "$out/warnings.log") warnings (above)" >&2
  exit 1
fi
echo "docs: $out/html/index.html"
