#!/usr/bin/env bash
# Builds and runs every test in two builds:
#  - g++ with warnings as errors (the benchmarks compiled, not run): every
#    test; then the installed tree, the examples, a FetchContent consumer and
#    the Debian packages, which dpkg-buildpackage builds from the sources
#    with that build's compiler lines (so ccache gives back what it
#    compiled); and the API reference;
#  - clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
#    coverage: every test again, under the sanitizers, and each fuzz target
#    for a few seconds, from the same build.
# The builds go through ccache when it is installed, so a second run
# compiles only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
started=$SECONDS
lap() { echo "test: $1 after $((SECONDS - started)) s"; }

# Locales for the tests that read the user's locale, built into the build
# tree, so nothing on the machine changes: de_DE, whose decimal character is
# a comma, and ps_AF, whose decimal character (U+066B) is two bytes.
locales="$root/build/locales"
mkdir -p "$locales"
for locale in de_DE ps_AF; do
  if [[ ! -d "$locales/$locale.UTF-8" ]]; then
    localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" >/dev/null 2>&1 || true
  fi
done

# Nobody reads the debug information of these builds beyond a line in a
# backtrace (the Debian packages are stripped), so they carry line tables
# only; the test programs' own files are compiled at -O1 (QUELT_LEAN_TESTS).
# The libraries and programs keep -O2, so their warnings are those of a
# release build.
"$root/scripts/build.sh" "$root/build/test" -DQUELT_WERROR=ON -DQUELT_LEAN_TESTS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
lap "g++ build"
LOCPATH="$locales" ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure
lap "g++ tests"
"$root/scripts/check-install.sh" "$root/build/test"
lap "install check"
"$root/scripts/docs.sh" "$root/build/test/docs"
lap "reference"

# The fuzz targets need clang and the sanitizers; the tests built alongside
# them are the sanitizer run. -O1, as the sanitizers' authors advise, and
# line tables, all their reports need for a stack trace.
sanitize="$root/build/sanitize"
"$root/scripts/build.sh" "$sanitize" -DQUELT_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ -DQUELT_FUZZ=ON \
  -DQUELT_BENCHMARKS=OFF -DQUELT_LEAN_TESTS=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
lap "clang build"
# Each fuzz target for a short fixed time; scripts/fuzz.sh SECONDS runs longer.
"$root/scripts/fuzz.sh" 5 "$sanitize"
lap "fuzzing"
# The locale tests load their locale from LOCPATH here too; the one leak of
# the C library's that this brings is suppressed by name in tests/lsan.supp.
# LeakSanitizer's own tracer (clang 14 on this C library) now and then
# crashes while it stops a shown window's threads at exit, under a full
# parallel load ("Tracer caught signal 11 ... LeakSanitizer has encountered
# a fatal error"); such a test runs again, up to five times. A finding that
# shows on every run still fails (see the design notes).
LOCPATH="$locales" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$sanitize" -j"$jobs" --output-on-failure --repeat until-pass:5
lap "sanitizer tests"
