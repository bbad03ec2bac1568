# Sourced by the tests that read a shown program from a real
# assistive-technology bus: the tools they need (exit 77, skipped, when one
# is missing), a private D-Bus session, and the AT-SPI bus and registry.

atspi_launcher=/usr/libexec/at-spi-bus-launcher
atspi_registry=/usr/libexec/at-spi2-registryd
atspi_python=/usr/bin/python3  # Debian's, with the pyatspi module

# Exits 77 unless Xvfb, xdotool, D-Bus, the AT-SPI bus and pyatspi are there.
require_accessibility_bus() {
  local tool
  for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || skip_accessibility "$tool is not installed"
  done
  [[ -x $atspi_launcher && -x $atspi_registry ]] || skip_accessibility "the AT-SPI bus (at-spi2-core) is not installed"
  "$atspi_python" -c "import pyatspi" 2>/dev/null ||
    skip_accessibility "pyatspi for $atspi_python (python3-pyatspi) is not installed"
}

skip_accessibility() {
  echo "SKIP: $1 (scripts/setup.sh installs at-spi2-core, python3-pyatspi, orca, xvfb and xdotool)"
  exit 77
}

# Starts the AT-SPI bus and registry (their logs in WORKDIR), sets bus_pid
# and registry_pid; the caller's trap stops them. Runs inside the private
# session the caller's script re-ran itself in (dbus-run-session).
start_accessibility_bus() {
  local work=$1
  "$atspi_launcher" --launch-immediately 2>"$work/bus.log" &
  bus_pid=$!
  sleep 0.3
  "$atspi_registry" 2>"$work/registry.log" &
  registry_pid=$!
  sleep 0.3
}

# Stops, as the script exits, the processes whose ids the variables named
# hold (the program first, the X server last), those started by then.
stop_on_exit() {
  stopped_on_exit=("$@")
  trap stop_started EXIT
}
stop_started() {
  local name
  for name in "${stopped_on_exit[@]}"; do
    [[ -n ${!name:-} ]] && kill "${!name}" 2>/dev/null
  done
  wait 2>/dev/null
}
