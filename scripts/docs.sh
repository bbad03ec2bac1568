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
# Headers that came in undocumented are listed in docs/undocumented-headers.txt
# until they are documented; their warnings are counted, any other fails.
pending="$root/docs/undocumented-headers.txt"
grep -v -F -f <(sed "s|^|$root/|; s|\$|:|" "$pending") "$out/warnings.log" >"$out/failing.log" || true
if [[ -s "$out/failing.log" ]]; then
  cat "$out/failing.log" >&2
  echo "docs: $(grep -c 'warning:' "$out/failing.log") warnings (above)" >&2
  exit 1
fi
if [[ -s "$out/warnings.log" ]]; then
  echo "docs: $(grep -c 'warning:' "$out/warnings.log") warnings in the $(wc -l <"$pending") headers still to document (docs/undocumented-headers.txt)"
fi
echo "docs: $out/html/index.html"
