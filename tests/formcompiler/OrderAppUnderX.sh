#!/usr/bin/env bash
# The order-entry example driven by a person's hand through a real X
# server, over the example's database of two orders (made by ORDERS_SCRIPT,
# examples/orders-database.py): starts its own Xvfb on a free display, runs
# the program, clicks New order and presses Escape (the new order goes),
# clicks New order again, presses Enter while OK is disabled (nothing
# happens), types a customer, a quantity and a price (each box's text
# selected first), leaves with Tab and presses Enter, then clicks Quit;
# checks what the program printed, that it ended by itself, and the orders
# of the database, read back with `ORDERS_SCRIPT --show`: the two, and the
# one posted, none of the cancelled one. Exits 77 (skipped) only when Xvfb
# or xdotool is missing.
#
#   OrderAppUnderX.sh PROGRAM WORKDIR ORDERS_SCRIPT
set -uo pipefail
program=$1 work=$2 orders_script=$3

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
require_x_tools

mkdir -p "$work"
out="$work/out.txt"
database="$work/orders.db"
python3 "$orders_script" "$database" || { echo "$orders_script did not make the database"; exit 1; }
server_pid="" app_pid=""
finish() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

start_own_x_server "$work" 1024x768
export QT_QPA_PLATFORM=xcb LC_ALL=C

"$program" "$database" >"$out" 2>"$work/stderr.txt" &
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
xdotool key Escape           # Cancel: the new order goes
sleep 0.3
main=$(window_named Orders)
click "$main" 72 64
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

expected='order cancelled
order 3 posted: customer "Ada", quantity 4, price 2.50, total 10'
expected_rows='1|Ann Lee|3|9.75|NULL|1
2|Bob Marsh|12|1250|2.5|0
3|Ada|4|2.5|NULL|0'
rows=$(python3 "$orders_script" --show "$database" 2>&1)
if [[ $status == 0 && $(cat "$out") == "$expected" && $rows == "$expected_rows" ]]; then
  echo "the program printed the order the keys made, and posted it"
  exit 0
fi
echo "exit status $status; expected: $expected"
echo "--- output ---"; cat "$out"
echo "--- stderr ---"; cat "$work/stderr.txt"
echo "--- the database's orders, expected: ---"; echo "$expected_rows"
echo "--- found: ---"; echo "$rows"
exit 1
