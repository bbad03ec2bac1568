#!/usr/bin/env bash
# Builds and runs every test: once as built normally, then the installed
# tree, the examples and the Debian package made from that build, the API
# reference and each fuzz target for a few seconds; then every test again
# built with clang, and once more with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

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

"$root/scripts/build.sh" "$root/build/test" -DQUELT_WERROR=ON
LOCPATH="$locales" ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure
"$root/scripts/check-install.sh" "$root/build/test"
"$root/scripts/docs.sh" "$root/build/test/docs"

# Each fuzz target for a short fixed time; scripts/fuzz.sh SECONDS runs longer.
"$root/scripts/fuzz.sh" 5

"$root/scripts/build.sh" "$root/build/clang" -DQUELT_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ -DQUELT_BENCHMARKS=OFF
LOCPATH="$locales" ctest --test-dir "$root/build/clang" -j"$jobs" --output-on-failure

"$root/scripts/build.sh" "$root/build/sanitize" -DQUELT_WERROR=ON -DQUELT_SANITIZE=ON -DQUELT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
# The locale tests load their locale from LOCPATH here too; the one leak of
# the C library's that this brings is suppressed by name in tests/lsan.supp.
LOCPATH="$locales" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/sanitize" -j"$jobs" --output-on-failure
