#!/usr/bin/env bash
# What a screen reader gets of a shown form, on a real assistive-technology
# bus: starts its own Xvfb, a private D-Bus session and the AT-SPI bus and
# registry, shows the form with Qt's accessibility on, and lets
# accessible_tree.py walk the tree and type into it. Exits 77 (skipped) only
# when a package it needs is missing.
#
#   AccessibleTreeUnderX.sh HOST PACKAGE FORM WORKDIR
set -uo pipefail
host=$1 package=$2 form=$3 work=$4
# shellcheck source=../support/AccessibilityBus.sh
source "$(dirname "$0")/../support/AccessibilityBus.sh"
require_accessibility_bus

# A private session bus, so that nothing of the user's desktop listens.
if [[ -z ${QUELT_PRIVATE_SESSION:-} ]]; then
  QUELT_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

mkdir -p "$work"
stop_on_exit show_pid registry_pid bus_pid server_pid

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
start_own_x_server "$work" 1024x768
export QT_QPA_PLATFORM=xcb LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_accessibility_bus "$work"

"$host" --package "$package" show "$form" >"$work/trace.txt" 2>"$work/show.log" &
show_pid=$!
window=$(activated_window "$work/show.log" --pid "$show_pid") || { echo "$window"; exit 1; }
"$atspi_python" "$(dirname "$0")/accessible_tree.py" "$show_pid" "$window"
