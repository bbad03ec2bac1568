#!/usr/bin/env bash
# The order-entry example driven by a person's hand through a real X
# server: starts its own Xvfb on a free display, runs the program, clicks
# New order, presses Enter while OK is disabled (nothing happens), types a
# customer, a quantity and a price (each box's text selected first), leaves
# with Tab and presses Enter, then
# clicks Quit; checks what the program printed and that it ended by itself.
# Exits 77 (skipped) only when Xvfb or xdotool is missing.
#
#   OrderAppUnderX.sh PROGRAM WORKDIR
set -uo pipefail
program=$1 work=$2

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

mkdir -p "$work"
out="$work/out.txt"
server_pid="" app_pid=""
finish() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

source "$(dirname "$0")/../window/XvfbServer.sh"
start_xvfb "$work" || exit 1
export QT_QPA_PLATFORM=xcb LC_ALL=C

"$program" >"$out" 2>"$work/stderr.txt" &
app_pid=$!

# The window of that title, once it shows; activated for the keys.
window_named() { activated_window "$work/stderr.txt" --name "^$1\$" || exit 1; }
# A click at the centre of a control, in the form's coordinates: the
# program's windows show the form alone, without margins.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

main=$(window_named Orders)
click "$main" 72 64          # New order...
dialog=$(window_named "New order")
xdotool key Return           # OK is disabled: the dialog stays
sleep 0.2
xdotool type --delay 20 "Ada"
xdotool key Tab ctrl+a       # the box keeps its caret: select its text to replace it
xdotool type --delay 20 "4"
xdotool key Tab ctrl+a
xdotool type --delay 20 "2.5"
xdotool key Tab              # leaving the price computes the total
sleep 0.2
xdotool key Return           # OK
sleep 0.3
main=$(window_named Orders)
click "$main" 269 64         # Quit
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the program did not end on Quit"; exit 1
fi
wait "$app_pid"
status=$?
app_pid=""

expected='order: customer "Ada", quantity 4, price 2.5, total 10'
if [[ $status == 0 && $(cat "$out") == "$expected" ]]; then
  echo "the program printed the order the keys made"
  exit 0
fi
echo "exit status $status; expected: $expected"
echo "--- output ---"; cat "$out"
echo "--- stderr ---"; cat "$work/stderr.txt"
exit 1
