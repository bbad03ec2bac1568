#!/usr/bin/env bash
# The designer as a user runs it, read and driven through a real X server and
# assistive-technology bus: starts its own Xvfb, a private D-Bus session and
# the AT-SPI bus, starts the designer (on FORM, else on an empty form) with
# its settings in the work directory, and runs CHECKER (a Python script of
# this folder) with the designer's process id, the work directory and its X
# window. Exits 77 (skipped) only when a package it needs is missing.
#
#   DesignerUnderX.sh DESIGNER PACKAGE WORKDIR CHECKER [FORM]
set -uo pipefail
designer=$1 package=$2 work=$3 checker=$4 form=${5:-}
# shellcheck source=../support/AccessibilityBus.sh
source "$(dirname "$0")/../support/AccessibilityBus.sh"
require_accessibility_bus

if [[ -z ${QUELT_PRIVATE_SESSION:-} ]]; then
  QUELT_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work"
stop_on_exit designer_pid registry_pid bus_pid server_pid

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
start_own_x_server "$work" 1280x1024
export QT_QPA_PLATFORM=xcb LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The designer's settings (recent files, the palette's choice) of its own.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

start_accessibility_bus "$work"

"$designer" --package "$package" ${form:+"$form"} >"$work/designer.log" 2>&1 &
designer_pid=$!
window=$(activated_window "$work/designer.log" --pid "$designer_pid") || { echo "$window"; exit 1; }
"$atspi_python" "$(dirname "$0")/$checker" "$designer_pid" "$work" "$window"
