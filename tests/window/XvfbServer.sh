# Sourced by the tests that need a real X server. start_xvfb WORKDIR starts
# Xvfb on a free display (it picks one itself and writes its number to a
# pipe), sets server_pid and exports DISPLAY.
start_xvfb() {
  local work=$1 first second line display=""
  exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" & echo "pid $!")
  read -r -t 5 first <&3 && read -r -t 5 second <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
  for line in "$first" "$second"; do
    case $line in
      pid\ *) server_pid=${line#pid } ;;
      *) display=$line ;;
    esac
  done
  export DISPLAY=":$display"
}

# activated_window LOG SEARCH... prints the window that `xdotool search`
# finds with SEARCH (--pid PID, --name TITLE) once it shows, activated for
# the keys; without one it prints LOG and fails.
activated_window() {
  local log=$1 found
  shift
  found=$(timeout 8 xdotool search --sync --onlyvisible "$@" 2>/dev/null | head -n 1)
  [[ -n $found ]] || { echo "the window ($*) did not appear"; cat "$log"; return 1; }
  xdotool windowactivate --sync "$found" 2>/dev/null || xdotool windowfocus --sync "$found"
  echo "$found"
}
