#!/usr/bin/env bash
# What a screen reader says of a shown form: starts its own Xvfb, a private
# D-Bus session, the AT-SPI bus and registry and Orca with its speech logged
# (no sound device: the log is what it would say), shows the form, and lets
# orca_speech.py type into it and read the log. Exits 77 (skipped) only when
# a package it needs is missing.
#
#   OrcaUnderX.sh HOST PACKAGE FORM WORKDIR
set -uo pipefail
host=$1 package=$2 form=$3 work=$4
# shellcheck source=../support/AccessibilityBus.sh
source "$(dirname "$0")/../support/AccessibilityBus.sh"
require_accessibility_bus
command -v orca >/dev/null || skip_accessibility "orca is not installed"

if [[ -z ${QUELT_PRIVATE_SESSION:-} ]]; then
  QUELT_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work/home"
# Orca runs under `script`, which is no part of it: Orca is stopped by its
# own id, the child of the one started.
stop_orca() { [[ -n ${orca_pid:-} ]] && kill $(ps -o pid= --ppid "$orca_pid") 2>/dev/null; }
stop_on_exit show_pid orca_pid registry_pid bus_pid server_pid
trap 'stop_orca; stop_started' EXIT

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
start_own_x_server "$work" 1024x768
export QT_QPA_PLATFORM=xcb LC_ALL=C QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Orca's settings are its own defaults, read from and kept in the work
# directory, never the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data GSETTINGS_BACKEND=memory
# No speech server: Orca is told of none and starts none, at once.
export SPEECHD_ADDRESS=unix_socket:$work/no-speech-server SPEECHD_CMD=/bin/false

start_accessibility_bus "$work"

# Its debug log holds each utterance ("SPEECH OUTPUT: '...'"), spoken or
# not. Written to a file, the log waits in Orca's buffer; to a terminal it
# goes line by line: Orca writes it to the terminal `script` gives it, and
# `script` into the file at once.
speech=$work/orca.log
script --quiet --flush --command "orca --user-prefs '$work/home/orca' --debug-file /dev/tty" "$speech" \
  </dev/null >"$work/orca.out" 2>&1 &
orca_pid=$!
for _ in $(seq 100); do
  grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$speech" 2>/dev/null && break
  sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$speech" 2>/dev/null || { echo "Orca did not start"; tail -20 "$speech"; exit 1; }

"$host" --package "$package" show "$form" >"$work/trace.txt" 2>"$work/show.log" &
show_pid=$!
window=$(activated_window "$work/show.log" --pid "$show_pid") || { echo "$window"; exit 1; }
"$atspi_python" "$(dirname "$0")/orca_speech.py" "$speech" "$window"
