#!/usr/bin/env bash
# The ABI check of the shared libraries against the baseline kept in the tree
# (abi/: one libabigail description per library, named after its SONAME, and
# abi/version, the version the baseline was made for).
#
#   scripts/abi.sh check   VERSION BASELINE LIBRARY...
#   scripts/abi.sh refresh VERSION BASELINE LIBRARY...
#
# VERSION is the version the libraries were built as (the project's); the
# build runs `check` as the test `abi_check` and `refresh` as the target
# `abi-baseline`, with every installed library.
#
# check fails when a library
#   - has a SONAME whose number is not VERSION's major number;
#   - exports an instance of the standard library's templates (a symbol of
#     std:: or __gnu_cxx::, which its version script keeps local);
#   - while VERSION's major number is the baseline's: has an incompatible
#     change against its baseline (abidiff: a symbol removed, say), or has no
#     baseline; or a library of the baseline is no longer given.
# A major number past the baseline's allows every change (the SONAME has moved
# with it); one below it fails. Added symbols are compatible and only shown.
#
# refresh writes the baseline anew from the libraries, and only with a version
# bump: VERSION must be above the baseline's, and the libraries must pass
# check against the old baseline (a minor or patch bump may add, not remove).
#
# The descriptions hold the symbols a library exports and must define itself
# (see describe below), not types: each library is read from a copy without
# its debug information, so the result is the same whatever -g, -O or
# compiler the build used. A change to a class's layout or a function's
# return type is not seen; a change to a function's parameters is (its
# mangled name changes: one symbol removed, one added).
set -euo pipefail

fail() {
  echo "abi: $*" >&2
  exit 1
}
usage() {
  fail "usage: scripts/abi.sh check|refresh VERSION BASELINE LIBRARY..."
}

(($# >= 4)) || usage
command=$1 version=$2 baseline=$3
shift 3
libraries=("$@")
[[ $command == check || $command == refresh ]] || usage
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version '$version' is not MAJOR.MINOR.PATCH"
for tool in abidw abidiff readelf objcopy nm c++filt; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (abidw and abidiff come with Debian's abigail-tools, which scripts/setup.sh installs)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

major() { echo "${1%%.*}"; }
# Whether version $1 is above version $2, number by number.
above() {
  local IFS=.
  local -a a=($1) b=($2)
  local i
  for i in 0 1 2; do
    ((a[i] > b[i])) && return 0
    ((a[i] < b[i])) && return 1
  done
  return 1
}
soname_of() {
  readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p'
}
# The description of a library's interface, written to $2: abidw reads a copy
# without debug information by its ELF symbols alone, and of those only the
# ones the library itself must define are kept. A weak or unique symbol is of
# vague linkage (an inline function, a template's instance, a virtual table
# or static local of a header's class), which every program that uses it has
# a copy of: whether a library emits one follows the compiler's inlining, not
# its interface. Aliases are dropped with the symbols they may name.
describe() {
  local copy="$work/$(basename "$1")"
  objcopy --strip-debug "$1" "$copy"
  abidw --no-corpus-path --no-show-locs --no-comp-dir-path --out-file "$copy.abi" "$copy"
  sed -e "/binding='weak-binding'/d" -e "/binding='gnu-unique-binding'/d" -e "s/ alias='[^']*'//" \
    "$copy.abi" >"$2"
}
# Exported symbols that are instances of the standard library's templates, by
# their mangled names (the patterns of cmake/QueltExports.cmake).
standard_instances() {
  nm -D --defined-only "$1" | awk '{ print $NF }' | sed 's/@.*//' |
    grep -E '^_Z(T[ISVT]|GV)?Z?N?K?(St|S[absiod]|9__gnu_cxx)' | c++filt || true
}

baseline_version=""
if [[ -f $baseline/version ]]; then
  baseline_version=$(<"$baseline/version")
  [[ $baseline_version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$baseline/version holds no version"
fi

# Compares every library with the baseline; prints what it finds, counts the
# failures in $failures and fails if there is one.
failures=0
check() {
  local library soname stem expected compared=() rc
  local bumped=""
  if [[ -n $baseline_version ]]; then
    if (($(major "$version") < $(major "$baseline_version"))); then
      echo "abi: FAIL: version $version is below the baseline's $baseline_version"
      failures=1
      return 1
    fi
    (($(major "$version") > $(major "$baseline_version"))) && bumped=yes
  fi
  for library in "${libraries[@]}"; do
    [[ -f $library ]] || {
      echo "abi: FAIL: $library does not exist"
      ((++failures))
      continue
    }
    soname=$(soname_of "$library")
    stem=${soname%.so.*}
    if [[ $soname != "$stem.so.$(major "$version")" ]]; then
      echo "abi: FAIL: $library has the SONAME '$soname'; version $version asks for $stem.so.$(major "$version")"
      ((++failures))
      continue
    fi
    local leaked
    leaked=$(standard_instances "$library")
    if [[ -n $leaked ]]; then
      echo "abi: FAIL: $soname exports instances of the standard library's templates:"
      echo "$leaked" | sed 's/^/  /'
      ((++failures))
    fi
    [[ -z $baseline_version ]] && continue
    expected="$baseline/$stem.so.$(major "$baseline_version").abi"
    compared+=("$(basename "$expected")")
    if [[ -n $bumped ]]; then
      echo "abi: $soname: major version $(major "$version") is past the baseline's $baseline_version; not compared"
      continue
    fi
    if [[ ! -f $expected ]]; then
      echo "abi: FAIL: $soname has no baseline $expected (a new library comes with a version bump and a refresh)"
      ((++failures))
      continue
    fi
    rc=0
    describe "$library" "$work/current.abi"
    abidiff --no-show-locs "$expected" "$work/current.abi" >"$work/diff.txt" 2>&1 || rc=$?
    if ((rc & 3)); then
      echo "abi: FAIL: abidiff could not compare $soname with $expected:"
      cat "$work/diff.txt"
      ((++failures))
    elif ((rc & 8)); then
      echo "abi: FAIL: $soname changed incompatibly since $baseline_version, at the same major version $(major "$version"):"
      c++filt <"$work/diff.txt" | sed 's/^/  /'
      ((++failures))
    elif ((rc & 4)); then
      echo "abi: $soname: compatible changes since $baseline_version:"
      c++filt <"$work/diff.txt" | grep -E '^ *\[A\]' | sed 's/^/  /'
    else
      echo "abi: $soname: as in the baseline $baseline_version"
    fi
  done
  if [[ -n $baseline_version && -z $bumped ]]; then
    local kept
    for kept in "$baseline"/*.abi; do
      [[ -e $kept ]] || continue
      if [[ ! " ${compared[*]} " == *" $(basename "$kept") "* ]]; then
        echo "abi: FAIL: the library of $(basename "$kept") is gone, at the same major version"
        ((++failures))
      fi
    done
  fi
  ((failures == 0))
}

refresh() {
  if [[ -n $baseline_version ]] && ! above "$version" "$baseline_version"; then
    fail "the baseline was made for $baseline_version: it is refreshed only with a version bump (the project's version is $version)"
  fi
  check || fail "refusing to refresh the baseline: the libraries do not pass the check against it (above)"
  mkdir -p "$baseline"
  rm -f "$baseline"/*.abi
  local library
  for library in "${libraries[@]}"; do
    describe "$library" "$baseline/$(soname_of "$library").abi"
  done
  echo "$version" >"$baseline/version"
  echo "abi: the baseline in $baseline is now that of version $version (${#libraries[@]} libraries)"
}

case $command in
  check)
    [[ -n $baseline_version ]] || fail "there is no baseline in $baseline (scripts/abi.sh refresh makes it)"
    check || fail "$failures of the checks failed"
    echo "abi: ${#libraries[@]} libraries checked against the baseline of version $baseline_version"
    ;;
  refresh) refresh ;;
esac
