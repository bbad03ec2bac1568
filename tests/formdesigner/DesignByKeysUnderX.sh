#!/usr/bin/env bash
# The order dialog designed from an empty form by keys alone, as a user runs
# the designer: starts its own Xvfb, a private D-Bus session and the AT-SPI
# bus (each step waits until the keyboard focus is where the keys before it
# lead), starts the designer with its settings in the work directory, and
# lets design_by_keys.py type, save, run and check the saved form. Exits 77
# (skipped) only when a package it needs is missing.
#
#   DesignByKeysUnderX.sh DESIGNER PACKAGE WORKDIR
set -uo pipefail
designer=$1 package=$2 work=$3
# shellcheck source=../support/AccessibilityBus.sh
source "$(dirname "$0")/../support/AccessibilityBus.sh"
require_accessibility_bus

if [[ -z ${QUELT_PRIVATE_SESSION:-} ]]; then
  QUELT_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work"
server_pid="" designer_pid="" bus_pid="" registry_pid=""
finish() {
  for pid in "$designer_pid" "$registry_pid" "$bus_pid" "$server_pid"; do
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}
trap finish EXIT

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
start_own_x_server "$work" 1280x1024
export QT_QPA_PLATFORM=xcb LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The designer's settings (recent files, the palette's choice) of its own.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

start_accessibility_bus "$work"

"$designer" --package "$package" >"$work/designer.log" 2>&1 &
designer_pid=$!
window=$(activated_window "$work/designer.log" --pid "$designer_pid") || { echo "$window"; exit 1; }
"$atspi_python" "$(dirname "$0")/design_by_keys.py" "$designer_pid" "$work/order.qfm" "$window"
