# Sourced by the tests that drive a program through a real X server: the
# tools they need, and an Xvfb of their own on a display it picks itself.

# Exits 77 (skipped) when Xvfb or xdotool is missing.
require_x_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

# Starts Xvfb (its log in WORKDIR/xvfb.log) with the screen SIZE, sets
# server_pid and DISPLAY; the caller's trap stops the server.
start_own_x_server() {
  local work=$1 size=$2 first second line display
  # Xvfb picks a free display itself and writes its number to the pipe.
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>"$work/xvfb.log" & echo "pid $!")
  read -r -t 5 first <&3 && read -r -t 5 second <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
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
