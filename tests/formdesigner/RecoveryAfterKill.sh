#!/usr/bin/env bash
# The recovery copy under a real SIGKILL: the designer edits a form under its
# own Xvfb (real keys through xdotool), is killed a few seconds later, and the
# copy beside the file holds the edit while the file is as it was; the next
# designer offers it, takes it up on Enter, and saving removes the copy.
# Exits 77 (skipped) only when Xvfb or xdotool is missing.
#
#   RecoveryAfterKill.sh DESIGNER PACKAGE WORKDIR
set -uo pipefail
designer=$1 package=$2 work=$3

# shellcheck source=../support/OwnXServer.sh
source "$(dirname "$0")/../support/OwnXServer.sh"
require_x_tools

rm -rf "$work"
mkdir -p "$work/state"
form="$work/form.qfm" copy="$work/.form.qfm.recovery"
cat >"$form" <<'FORM'
object Form1: TForm
  Width = 400
  Height = 300
  object Box: TQueltDataEntry
    Left = 8
    Top = 8
  end
end
FORM
original=$(cat "$form")

server_pid="" designer_pid=""
finish() {
  [[ -n $designer_pid ]] && kill -9 "$designer_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT
fail() { echo "$1"; cat "$work/designer.log" 2>/dev/null; exit 1; }

start_own_x_server "$work" 1280x1024
export QT_QPA_PLATFORM=xcb LC_ALL=C XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

# Starts the designer on the form and gives its window the keyboard.
start_designer() {
  "$designer" --package "$package" "$form" >>"$work/designer.log" 2>&1 &
  designer_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$designer_pid" 2>/dev/null | head -n 1)
  [[ -n $window ]] || fail "the designer's window did not appear"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 0.5
}

start_designer
# A click on the form's empty grid gives the surface the keyboard (the box
# lies at its top left); then select the form's controls and duplicate them:
# an edit, not saved.
xdotool mousemove --window "$window" 200 250 click 1
sleep 0.2
xdotool key ctrl+a
sleep 0.2
xdotool key ctrl+d
# The copy follows a change within a few seconds.
sleep 3.5
{ kill -9 "$designer_pid"; wait "$designer_pid"; } 2>/dev/null
wait "$designer_pid" 2>/dev/null
designer_pid=""

[[ -f $copy ]] || fail "no recovery copy beside the form after the kill"
[[ $(grep -c ': TQueltDataEntry' "$copy") == 2 ]] || fail "the recovery copy lacks the edit: $(cat "$copy")"
[[ $(cat "$form") == "$original" ]] || fail "the form file changed without a save"

# The next designer offers the copy; Enter takes it up, and saving writes it
# to the file and removes the copy.
"$designer" --package "$package" "$form" >>"$work/designer.log" 2>&1 &
designer_pid=$!
question=$(timeout 10 xdotool search --sync --onlyvisible --name "Unsaved changes kept" 2>/dev/null | head -n 1)
[[ -n $question ]] || fail "the designer did not offer the recovery copy"
xdotool windowfocus --sync "$question"
xdotool key Return
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$designer_pid" --name "form.qfm" 2>/dev/null | head -n 1)
[[ -n $window ]] || fail "the designer's window did not appear"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key ctrl+s
sleep 1
kill "$designer_pid" 2>/dev/null
sleep 0.5
kill -9 "$designer_pid" 2>/dev/null
wait "$designer_pid" 2>/dev/null
designer_pid=""
[[ $(grep -c ': TQueltDataEntry' "$form") == 2 ]] || fail "the saved form lacks the recovered edit: $(cat "$form")"
[[ ! -e $copy ]] || fail "the recovery copy stayed after the save"
echo "recovered"
