#!/usr/bin/env bash
# One case of the ABI check: makes a baseline from BASELINE_LIBRARIES (joined
# by "|") at BASELINE_VERSION in a fresh WORK folder, runs scripts/abi.sh
# COMMAND VERSION against it on LIBRARY, and expects it to pass or to fail
# with output that matches each PATTERN (extended regular expressions, the
# output read as one text).
#   run-case.sh SCRIPT WORK BASELINE_VERSION BASELINE_LIBRARIES COMMAND VERSION LIBRARY pass|fail PATTERN...
set -uo pipefail
script=$1 work=$2 baseline_version=$3 baseline_libraries=$4 command=$5 version=$6 library=$7 outcome=$8
shift 8

rm -rf "$work"
mkdir -p "$work"
IFS='|' read -r -a from <<<"$baseline_libraries"
bash "$script" refresh "$baseline_version" "$work/baseline" "${from[@]}" >"$work/baseline.txt" 2>&1 || {
  cat "$work/baseline.txt"
  echo "run-case: the baseline could not be made"
  exit 1
}
bash "$script" "$command" "$version" "$work/baseline" "$library" >"$work/output.txt" 2>&1
status=$?
cat "$work/output.txt"
if [[ $outcome == pass && $status -ne 0 ]]; then
  echo "run-case: expected to pass, exited $status"
  exit 1
fi
if [[ $outcome == fail && $status -eq 0 ]]; then
  echo "run-case: expected to fail, passed"
  exit 1
fi
for pattern in "$@"; do
  grep -Ezq -- "$pattern" "$work/output.txt" || {
    echo "run-case: the output does not match '$pattern'"
    exit 1
  }
done
