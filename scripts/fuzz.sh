#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers into
# BUILD (default build/fuzz) and runs each for SECONDS (default 10), starting
# from seeds taken from the examples and the tests. The corpus each run grows
# is kept in BUILD/corpus, so later runs go on from it; an input that fails
# is written to BUILD/artifacts. Run longer with, say, scripts/fuzz.sh 600;
# before a release, scripts/fuzz.sh --long runs each target ten minutes.
# A BUILD that is already configured with -DQUELT_FUZZ=ON (the test
# command's sanitizer build) is used as it is.
#   scripts/fuzz.sh [--long | SECONDS] [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readonly long_run_seconds=600
seconds=${1:-10}
[[ $seconds == --long ]] && seconds=$long_run_seconds
build=$(mkdir -p "${2:-$root/build/fuzz}" && cd "${2:-$root/build/fuzz}" && pwd)
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

if ! grep -qs '^QUELT_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUELT_FUZZ=ON -DQUELT_BENCHMARKS=OFF -DQUELT_TESTS=OFF >/dev/null
fi

# target:maximum input length in bytes. The step-by-step references cost a
# conversion per dropped character, so their inputs stay short.
targets=(text_to_float:512 prefix_scans:256 legacy_validators:256 package_info:4096
         elf_dependencies:65536 form_reader:16384 form_reader_legacy:16384
         script_runner:4096 script_runner_legacy:4096 data_layer:2048
         data_schema:2048 data_forms:8192 design_document:4096 design_document_legacy:4096
         window_playback:4096 window_playback_legacy:4096)
programs=(fuzz_elf_seed)
for entry in "${targets[@]}"; do programs+=("fuzz_${entry%%:*}"); done
cmake --build "$build" -j"$jobs" --target "${programs[@]}" >"$build/build.log" 2>&1 \
  || { tail -30 "$build/build.log" >&2; exit 1; }

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{numbers,choice_numbers,forms,scripts,elf,package_info,data_layer,data_schema,data_forms} "$build/artifacts" "$build/work"
cp "$root"/fuzz/seeds/numbers/* "$seeds/numbers/"
# The number targets read their first byte as a choice of setting.
for seed in "$root"/fuzz/seeds/numbers/*; do
  for choice in A B C D; do { printf '%s' "$choice"; cat "$seed"; } > "$seeds/choice_numbers/$choice-$(basename "$seed")"; done
done
n=0
for form in "$root"/examples/*.qfm "$root"/tests/scenarios/forms/* "$root"/tests/scenarios/malformed/*; do
  [[ -f $form ]] && cp "$form" "$seeds/forms/$((n += 1))-$(basename "$form")"
done
for script in "$root"/examples/*.script "$root"/tests/scenarios/*/*.script "$root"/tests/scenarios/*/*/*.script \
    "$root"/tests/window/*/*.script; do
  cp "$script" "$seeds/scripts/$((n += 1))-$(basename "$script")"
done
cp "$build/lib/libfuzz_elf_seed.so" "$seeds/elf/"
cp "$root"/fuzz/seeds/package_info/* "$seeds/package_info/"
cp "$root"/fuzz/seeds/data_layer/* "$seeds/data_layer/"
cp "$root"/fuzz/seeds/data_schema/* "$seeds/data_schema/"
cp "$root"/fuzz/seeds/data_forms/* "$seeds/data_forms/"

seed_folder() {
  case $1 in
    text_to_float) echo numbers ;;
    prefix_scans | legacy_validators) echo choice_numbers ;;
    form_reader* | design_document*) echo forms ;;
    script_runner* | window_playback*) echo scripts ;;
    elf_dependencies) echo elf ;;
    package_info) echo package_info ;;
    data_layer) echo data_layer ;;
    data_schema) echo data_schema ;;
    data_forms) echo data_forms ;;
  esac
}

# The words of the script language for the targets that read scripts.
dictionary() {
  case $1 in
    script_runner* | window_playback*) echo "-dict=$root/fuzz/script.dict" ;;
  esac
}

# Runs one target for the given time; its log is BUILD/artifacts/NAME.log.
# Each target works in a folder of its own, as they run side by side. The C
# library's one leak of a locale read from LOCPATH (see tests/lsan.supp) is
# not the targets'.
run_target() {
  local name=$1 max_len=$2
  local corpus="$build/corpus/$name" work="$build/work/$name"
  mkdir -p "$corpus" "$work"
  (cd "$work" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
    "$build/bin/fuzz_$name" "$corpus" "$seeds/$(seed_folder "$name")" \
      -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 $(dictionary "$name")) \
      >"$build/artifacts/$name.log" 2>&1
}
# A target keeps one core busy: as many run at once as there are cores (up
# to six); each one's verdict is printed in the order of the list.
pids=()
for entry in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
  run_target "${entry%%:*}" "${entry##*:}" &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  name=${targets[i]%%:*}
  log="$build/artifacts/$name.log"
  printf 'fuzz %-20s %3ss ... ' "$name" "$seconds"
  if wait "${pids[i]}"; then
    runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | sed 's/.*: *//')
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "runs: $runs, $coverage"
  else
    echo "FAILED (see $log)"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
