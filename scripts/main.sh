#!/usr/bin/env bash
# The main job: builds the package and the host program, shows what the
# package is and what is on its palette page, runs the example tour, shows
# the example form in a window, and the data-aware example over its
# database after a script has posted an order through it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/main"
"$root/scripts/build.sh" "$build" -DQUELT_TESTS=OFF -DQUELT_BENCHMARKS=OFF
host="$build/bin/formhost4"
package="$build/lib/libquelt.so"
"$host" --package "$package" info
"$host" --package "$package" palette
# --echo prints each command of the tour above the trace lines it causes.
"$host" --package "$package" script --echo "$root/examples/tour.script"
# The example form in a window: on the screen when there is one, otherwise
# as a picture.
form="$root/examples/order.qfm"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  "$host" --package "$package" show "$form" --script "$root/examples/order.script"
else
  screenshot="$build/order.png"
  QT_QPA_PLATFORM=offscreen "$host" --package "$package" show "$form" --script "$root/examples/order.script" \
    --screenshot "$screenshot" >/dev/null
  echo "No display: the example form's window is pictured in $screenshot"
fi

# The data-aware example: an order form over a small SQLite database, made
# anew beside the form, which names it by a relative path; its script
# inserts an order with the navigator, types it into the boxes and posts it
# with OK.
python3 "$root/examples/orders-database.py" "$root/examples/orders.db"
orders=(--package "$package" --package "$build/lib/libquelt-db.so" show "$root/examples/orders.qfm"
        --script "$root/examples/orders.script")
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  "$host" "${orders[@]}"
else
  screenshot="$build/orders.png"
  QT_QPA_PLATFORM=offscreen "$host" "${orders[@]}" --screenshot "$screenshot" >/dev/null
  echo "No display: the data-aware example's window is pictured in $screenshot"
fi
