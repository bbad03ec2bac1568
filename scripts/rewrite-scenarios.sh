#!/usr/bin/env bash
# Rewrites the expected traces of the scripted scenarios from what the host
# prints now, so that a deliberate change of behaviour is reviewed as a diff
# of the scenario files (git diff tests/scenarios) before it is committed.
#   scripts/rewrite-scenarios.sh [SCENARIO_FILE...]   (default: all of them)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"
"$root/scripts/build.sh" "$build"
scenarios=("$@")
if ((${#scenarios[@]} == 0)); then
  scenarios=("$root"/tests/scenarios/{,dialogs/}{current,legacy}/*.script "$root"/tests/scenarios/data/{,current/,legacy/}*.script)
fi
# The locales that scripts/test.sh builds, for a scenario that asks for one.
export LOCPATH="${LOCPATH:-$root/build/locales}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for scenario in "${scenarios[@]}"; do
  scenario=$(cd "$(dirname "$scenario")" && pwd)/$(basename "$scenario")
  if [[ $scenario == */legacy/* ]]; then
    host="$build/bin/formhost3" package="$build/lib/libquelt-legacy.so" db_package="$build/lib/libquelt-db-legacy.so"
  else
    host="$build/bin/formhost4" package="$build/lib/libquelt.so" db_package="$build/lib/libquelt-db.so"
  fi
  # A data scenario runs with the data-aware box's package too, and with a
  # database of its own; one outside current/ and legacy/ has one trace for
  # both hosts.
  runner="$root/tests/scenarios/scenario.py"
  if [[ $scenario == */data/* ]]; then
    runner="$root/tests/scenarios/data_scenario.py" package="$package:$db_package"
  fi
  (cd "$work" && LC_ALL=C python3 "$runner" "$host" "$package" "$scenario" --rewrite)
done
