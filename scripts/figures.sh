#!/usr/bin/env bash
# Measures every figure that docs/FIGURES.md and the README quote, and prints
# them with the machine they ran on. It builds the benchmarks in a release
# build of their own (build/figures unless --build names another), runs each
# benchmark program, the host's short commands, the exported symbols and the
# Debian packages, and prints the figures section by section; the raw output
# of each benchmark stays in BUILD/figures-out/. Not part of the test command:
# it takes about 15 minutes; --only runs some sections.
#   scripts/figures.sh [--build DIR] [--only SECTION[,SECTION...]] [--test-command CORES]
# Sections: machine paste sanitisers keystroke show forms designer data
# host-memory host-start large-form keystroke-x symbols packages other, and test-command (only with
# --test-command: the whole test command from a fresh clone with an empty
# compiler cache on CORES cores, about 15 minutes on 2).
# Pin it to quiet cores for figures worth quoting; the benchmarks count the
# processor time where the notes say so, but the host's commands are timed on
# the wall clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/figures"
only=""
test_cores=""
while (($#)); do
  case $1 in
    --build) build=$2; shift 2 ;;
    --only) only=",$2,"; shift 2 ;;
    --test-command) test_cores=$2; shift 2 ;;
    *) echo "figures: unknown argument $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done
mkdir -p "$build"
build=$(cd "$build" && pwd)
out="$build/figures-out"
bin="$build/bin"
figures="$root/scripts/figures.py"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
started=$SECONDS

wanted() { [[ -z $only || $only == *",$1,"* ]]; }
section() { echo; echo "== $1 ($((SECONDS - started)) s)"; }

# A Release build, as the figures are taken from, with the benchmarks and
# without the tests. Warnings do not stop it: g++ 12's -O3 reports a few
# false overlaps in the standard library's string code.
build_benchmarks() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  echo "building the benchmarks in $build (log: $build/figures-build.log)"
  { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DQUELT_BENCHMARKS=ON -DQUELT_TESTS=OFF -DQUELT_WERROR=OFF &&
    cmake --build "$build" -j"$jobs"; } >"$build/figures-build.log" 2>&1 ||
    { tail -40 "$build/figures-build.log"; echo "figures: the build failed" >&2; exit 1; }
}

# Runs a Google Benchmark program with its JSON output into OUT/NAME.json;
# further arguments go to the program.
benchmark() {
  local name=$1 program=$2
  shift 2
  "$bin/$program" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >"$out/$name.txt" 2>&1 ||
    { cat "$out/$name.txt"; echo "figures: $program failed" >&2; exit 1; }
}

machine() {
  section machine
  echo "cores (nproc): $(nproc)"
  echo "processor: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | sort -u | paste -sd';')"
  echo "memory: $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "compiler: $(c++ --version | head -1)"
  echo "tree: $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet || echo ' (with changes)')"
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
}

paste_figures() {
  section "paste: 1 MiB pasted, every shape, both builds (x one strtold / memcpy of the same text, same run)"
  # Five repetitions of at least 0.1 s each, the median taken, as the
  # machine may be shared.
  local rep=(--benchmark_repetitions=5 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
  benchmark paste-current quelt_benchmarks --benchmark_filter='^(Paste|Strtold|Memcpy)/.*/1048576$|CorrectedKeystroke|TypingSized' "${rep[@]}"
  benchmark paste-legacy quelt_legacy_benchmarks --benchmark_filter='^(Paste|Strtold|Memcpy)/.*/1048576$|CorrectedKeystroke|TypingSized' "${rep[@]}"
  echo "-- current build (quelt_benchmarks)"
  python3 "$figures" paste "$out/paste-current.json"
  echo "-- legacy build (quelt_legacy_benchmarks)"
  python3 "$figures" paste "$out/paste-legacy.json"
}

sanitiser_figures() {
  section "sanitisers: the prefix scans against the step-by-step rules, and their growth"
  benchmark sanitisers-current quelt_benchmarks --benchmark_filter='Sanitiser|Trimming' --benchmark_min_time=0.2
  benchmark sanitisers-legacy quelt_legacy_benchmarks --benchmark_filter='^(Integer|Real)/' --benchmark_min_time=0.2
  echo "-- current build"
  python3 "$figures" sanitisers "$out/sanitisers-current.json"
  python3 "$figures" growth "$out/sanitisers-current.json"
  echo "-- legacy build"
  python3 "$figures" sanitisers "$out/sanitisers-legacy.json"
}

keystroke_figures() {
  section "keystroke: a corrected keystroke through the window, offscreen (processor time)"
  benchmark keystroke quelt_window_benchmarks --benchmark_filter='Keystroke' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
  python3 "$figures" keystroke "$out/keystroke.json"
}

show_figures() {
  section "show: a form of boxes to its first painting, against a bare Qt form (processor time, heap)"
  benchmark show quelt_window_benchmarks --benchmark_filter='^Show'
  python3 "$figures" show "$out/show.json"
}

form_figures() {
  section "forms: reading, destroying and freeing the controls of a form one by one"
  benchmark forms quelt_form_benchmarks
  python3 "$figures" growth "$out/forms.json"
  python3 "$figures" table "$out/forms.json"
}

designer_figures() {
  section "designer: opening, moving, undoing and selecting on large forms (processor time)"
  benchmark designer quelt_designer_benchmarks
  python3 "$figures" table "$out/designer.json"
}

data_figures() {
  section "data: scrolling an SQLite table through the data set against plain stepping, and its heap"
  benchmark data quelt_data_benchmarks
  python3 "$figures" table "$out/data.json"
}

host_memory_figures() {
  section "host-memory: the host's peak on long scripts (beyond its own peak)"
  benchmark host-memory quelt_host_memory_benchmarks
  python3 "$figures" table "$out/host-memory.json"
}

host_start_figures() {
  section "host-start: the host's short commands (wall clock, after a warm-up run)"
  local host=("$bin/formhost4" --package "$build/lib/libquelt.so")
  python3 "$figures" time 100 "formhost4 info" "${host[@]}" info
  python3 "$figures" time 100 "formhost4 script examples/tour.script" "${host[@]}" script "$root/examples/tour.script"
  python3 "$figures" time 100 "formhost4 convert examples/order.qfm" "${host[@]}" convert "$root/examples/order.qfm"
  python3 "$figures" time 20 "formhost4 show examples/order.qfm --screenshot" \
    "${host[@]}" show "$root/examples/order.qfm" --screenshot "$out/order.png"
}

large_form_figures() {
  section "large-form: show --screenshot of a form file of many integer boxes (wall clock, peak resident size)"
  local count
  for count in 10000 40000; do
    python3 "$figures" form "$count" "$out/boxes-$count.qfm"
    /usr/bin/time -f "$count boxes: %e s elapsed, %U s user, %M KiB peak" \
      "$bin/formhost4" --package "$build/lib/libquelt.so" show "$out/boxes-$count.qfm" \
      --screenshot "$out/boxes-$count.png" >/dev/null
  done
}

keystroke_x_figures() {
  section "keystroke-x: a keystroke under X, XTest press to its last trace line (one core)"
  if [[ ! -x $bin/quelt_keystroke_under_x ]]; then
    echo "not built: it needs libxtst-dev (scripts/setup.sh installs it)"
    return
  fi
  # The last core, so that a run pinned with taskset elsewhere stays apart.
  taskset -c "$(($(nproc) - 1))" "$bin/quelt_keystroke_under_x" --rounds 5 --cycles 300
}

# Exported symbols of each shared library: all defined dynamic symbols (the
# version node's own among them), and among them the instances of the
# standard library's templates, counted as the ABI check counts them.
symbol_figures() {
  section "symbols: exported symbols (nm -D --defined-only), of which standard-library instances"
  local library
  for library in "$build"/lib/lib*.so.*.*.*; do
    local all std
    all=$(nm -D --defined-only "$library" | wc -l)
    std=$(bash "$root/scripts/abi.sh" instances "$library" | cut -d' ' -f2)
    printf '%-28s %5d exported, %4d of them standard-library instances\n' "$(basename "$library")" "$all" "$std"
  done
  echo "libvclqt40 needs: $(readelf -d "$build/lib/libvclqt40.so" | sed -n 's/.*(NEEDED).*\[\(libQt[^]]*\)\].*/\1/p' | paste -sd' ')"
}

package_figures() {
  section "packages: scripts/deb.sh (dpkg-buildpackage from the sources)"
  local debs="$out/deb" begin
  rm -rf "$debs"
  begin=$(date +%s%N)
  bash "$root/scripts/deb.sh" "$debs" >"$out/debs.txt"
  echo "scripts/deb.sh took $((($(date +%s%N) - begin) / 1000000)) ms"
  local count files installed
  count=$(wc -l <"$out/debs.txt")
  files=$(du -cb "$debs"/*.deb | tail -1 | cut -f1)
  installed=0
  for deb in "$debs"/*.deb; do
    installed=$((installed + $(dpkg-deb -f "$deb" Installed-Size)))
    printf '  %-40s %7d bytes, installs %6d KiB\n' "$(basename "$deb")" "$(stat -c %s "$deb")" \
      "$(dpkg-deb -f "$deb" Installed-Size)"
  done
  echo "$count packages, $((files / 1024)) KiB of .deb files, installing $(awk "BEGIN {printf \"%.1f\", $installed / 1024}") MiB together"
  local vcl
  vcl=$(readlink -f "$build/lib/libvcl40.so")
  mkdir -p "$out/vcl40"
  dpkg-deb -x "$debs"/libvcl40-[0-9]*_*.deb "$out/vcl40"
  echo "libvcl40: $(stat -c %s "$vcl") bytes in the build, $(stat -c %s "$(find "$out/vcl40" -name 'libvcl40.so.*.*.*')") bytes stripped in its package"
}

# What the sections above run of each benchmark program (the forms and
# host-memory sections run theirs whole). The pastes shorter than 1 MiB are
# for a look at their growth by hand; no figure quotes them.
declare -A covered=(
  [quelt_benchmarks]='^(Paste|Strtold|Memcpy)/|CorrectedKeystroke|TypingSized|Sanitiser|Trimming'
  [quelt_legacy_benchmarks]='^(Paste|Strtold|Memcpy)/|CorrectedKeystroke|TypingSized|^(Integer|Real)/'
  [quelt_window_benchmarks]='Keystroke|^Show'
)

# Benchmarks that no section above runs, so that a new one shows its figures
# here before it gets a section of its own: those of the known programs that
# the sections' filters leave out, and every benchmark program the sections
# do not know, run whole.
other_figures() {
  section "other: benchmarks without a section of their own"
  local known=" quelt_benchmarks quelt_legacy_benchmarks quelt_window_benchmarks quelt_form_benchmarks quelt_designer_benchmarks quelt_data_benchmarks quelt_host_memory_benchmarks quelt_keystroke_under_x quelt_bare_keystroke_window "
  local program name found=no
  for name in "${!covered[@]}"; do
    [[ -n $("$bin/$name" --benchmark_list_tests --benchmark_filter="-${covered[$name]}" 2>/dev/null) ]] || continue
    found=yes
    echo "-- $name, besides the sections above"
    benchmark "$name-other" "$name" --benchmark_filter="-${covered[$name]}"
    python3 "$figures" table "$out/$name-other.json"
  done
  for program in "$bin"/quelt_*; do
    name=$(basename "$program")
    [[ $known == *" $name "* || $name == quelt_test_* ]] && continue
    found=yes
    echo "-- $name"
    if "$program" --benchmark_list_tests >/dev/null 2>&1; then
      benchmark "$name" "$name"
      python3 "$figures" table "$out/$name.json"
    else
      "$program"
    fi
  done
  [[ $found == yes ]] || echo "none"
}

# The whole test command cold: a fresh clone, an empty compiler cache, the
# given number of cores; prints its laps.
test_command_figures() {
  section "test-command: scripts/test.sh from a fresh clone, empty ccache, $test_cores cores"
  local clone
  clone=$(mktemp -d)
  git clone -q "$root" "$clone/quelt"
  local cores="0-$((test_cores - 1))"
  (cd "$clone/quelt" && CCACHE_DIR="$clone/ccache" CMAKE_BUILD_PARALLEL_LEVEL=$test_cores \
    /usr/bin/time -f "whole command: %e s" taskset -c "$cores" bash scripts/test.sh 2>&1 |
    grep --line-buffered -E '^test: |^whole command' | tee "$out/test-command-$test_cores.txt")
  rm -rf "$clone"
}

machine
build_benchmarks
wanted paste && paste_figures
wanted sanitisers && sanitiser_figures
wanted keystroke && keystroke_figures
wanted show && show_figures
wanted forms && form_figures
wanted designer && designer_figures
wanted data && data_figures
wanted host-memory && host_memory_figures
wanted host-start && host_start_figures
wanted large-form && large_form_figures
wanted keystroke-x && keystroke_x_figures
wanted symbols && symbol_figures
wanted packages && package_figures
wanted other && other_figures
[[ -n $test_cores ]] && test_command_figures
echo
echo "figures: done after $((SECONDS - started)) s; raw output in $out"
