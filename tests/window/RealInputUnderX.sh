#!/usr/bin/env bash
# Real keystrokes through a real X server: starts its own Xvfb on a free
# display, shows a form, types into it with xdotool and checks the trace the
# host printed. Exits 77 (skipped) only when Xvfb or xdotool is missing.
#
#   RealInputUnderX.sh HOST PACKAGE FORM WORKDIR EXPECTED KEYS...
# KEYS are xdotool commands run in turn against the window ("key Tab",
# "type 12a"); EXPECTED is an extended regular expression over the trace
# with each line ended by "/" ("beep/Box.OnChange/$").
set -uo pipefail
host=$1 package=$2 form=$3 work=$4 expected=$5
shift 5

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
require_x_tools

mkdir -p "$work"
trace="$work/trace.txt"
rm -f "$trace"
server_pid="" show_pid=""
finish() {
  [[ -n $show_pid ]] && kill "$show_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

start_own_x_server "$work" 1024x768
export QT_QPA_PLATFORM=xcb LC_ALL=C

"$host" --package "$package" show "$form" >"$trace" 2>"$work/show.log" &
show_pid=$!
window=$(activated_window "$work/show.log" --pid "$show_pid") || { echo "$window"; exit 1; }
for command in "$@"; do
  # shellcheck disable=SC2086
  xdotool $command
  sleep 0.1
done
sleep 0.3
kill "$show_pid" 2>/dev/null
wait "$show_pid" 2>/dev/null
show_pid=""

if tr '\n' '/' <"$trace" | grep -Eq -- "$expected"; then
  echo "the trace has what the keys made"
  exit 0
fi
echo "expected (extended regex): $expected"
echo "--- trace ---"; cat "$trace"
echo "--- stderr ---"; cat "$work/show.log"
exit 1
