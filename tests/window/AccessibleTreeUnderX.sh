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
python=/usr/bin/python3  # Debian's, with the pyatspi module
launcher=/usr/libexec/at-spi-bus-launcher registry=/usr/libexec/at-spi2-registryd

skip() {
  echo "SKIP: $1 (scripts/setup.sh installs at-spi2-core, python3-pyatspi, xvfb and xdotool)"
  exit 77
}
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[[ -x $launcher && -x $registry ]] || skip "the AT-SPI bus (at-spi2-core) is not installed"
"$python" -c "import pyatspi" 2>/dev/null || skip "pyatspi for $python (python3-pyatspi) is not installed"

# A private session bus, so that nothing of the user's desktop listens.
if [[ -z ${QUELT_PRIVATE_SESSION:-} ]]; then
  QUELT_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

mkdir -p "$work"
server_pid="" show_pid="" bus_pid="" registry_pid=""
finish() {
  for pid in "$show_pid" "$registry_pid" "$bus_pid" "$server_pid"; do
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}
trap finish EXIT

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
start_own_x_server "$work" 1024x768
export QT_QPA_PLATFORM=xcb LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$launcher" --launch-immediately 2>"$work/bus.log" &
bus_pid=$!
sleep 0.3
"$registry" 2>"$work/registry.log" &
registry_pid=$!
sleep 0.3

"$host" --package "$package" show "$form" >"$work/trace.txt" 2>"$work/show.log" &
show_pid=$!
window=$(activated_window "$work/show.log" --pid "$show_pid") || { echo "$window"; exit 1; }
"$python" "$(dirname "$0")/accessible_tree.py" "$show_pid" "$window"
