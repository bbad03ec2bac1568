#!/usr/bin/env bash
# Builds the Debian packages from the sources the Debian way: copies the
# tree (what git tracks or would track, without the build folders) to
# OUT/quelt and runs `dpkg-buildpackage -us -uc -b` there, which writes the
# packages into OUT (default build/deb) and prints nothing else on success.
# The split set is debian/control's: one runtime package per shared library,
# named after its SONAME, libquelt-dev and quelt-tools.
#
# The project's tests run in the test command, not again here (nocheck); the
# build compiles on CMAKE_BUILD_PARALLEL_LEVEL cores (default all), and goes
# through ccache when it is installed, with the paths relative to the copy,
# so a second run compiles only what changed. QUELT_CMAKE_OPTIONS, if set,
# are further CMake options for debian/rules (the install check gives the
# test build's compiler flags, so that the files compiled there come from the
# cache).
# Prints the path of each package it writes.
#
# With --refresh-symbols it then writes with dpkg-gensymbols the symbols
# file of each runtime package into debian/PACKAGE.symbols of the tree:
# done once per release whose ABI grows or changes (with the version bump),
# and reviewed with git diff; between them the build fails when a library
# loses a symbol its file lists.
#   scripts/deb.sh [--refresh-symbols] [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
refresh_symbols=0
if [[ ${1:-} == --refresh-symbols ]]; then
  refresh_symbols=1
  shift
fi
out=$(mkdir -p "${1:-$root/build/deb}" && cd "${1:-$root/build/deb}" && pwd)
export LC_ALL=C SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

source="$out/quelt"
rm -rf "$source" "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | grep -zv '^build/' |
  xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$source"

export DEB_BUILD_OPTIONS="nocheck parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} ${DEB_BUILD_OPTIONS:-}"
# As scripts/build.sh compiles: a file whose compiler line is the same as
# in another copy of the tree comes from the cache.
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$source" \
  CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros
(cd "$source" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
  { tail -n 60 "$out/build.log" >&2; echo "deb: dpkg-buildpackage failed (the whole log: $out/build.log)" >&2; exit 1; }
if ((refresh_symbols)); then
  work_symbols="$out/symbols"
  for shlibs in "$source"/debian/*/DEBIAN/shlibs; do
    package=$(basename "$(dirname "$(dirname "$shlibs")")")
    # A program built against these libraries names libquelt-dev in its
    # Build-Depends, which dpkg-shlibdeps can then check.
    (cd "$source" && dpkg-gensymbols -q -c0 -p"$package" -P"debian/$package" -O"$work_symbols")
    sed '1a* Build-Depends-Package: libquelt-dev' "$work_symbols" >"$root/debian/$package.symbols"
  done
fi
ls "$out"/*.deb
