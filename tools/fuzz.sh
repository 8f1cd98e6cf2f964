#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang and libFuzzer, and runs each for a
# few seconds (FWN_FUZZ_SECONDS, default 5), as many side by side as there are cores. Seeds:
# tests/fuzz/corpus/<target> (copies of the shipped home files) and, for the map reader, the
# maps this build makes. New inputs go to build/fuzz/corpus/<target>. A crash, a hang or a
# sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FWN_FUZZ_SECONDS:-5}"
# Batched sources, line tables only and warnings as errors, as in the test build.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWN_FUZZ=ON -DFWN_BUILD_TESTS=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFWN_WERROR=ON
cmake --build build/fuzz --target fuzz_map fuzz_oob fuzz_pdt fuzz_scenario fuzz_sounds fuzz_settings \
  fuzz_data_tables fuzz_picture_header fuzz_bmp fuzz_play_script fuzz_play fuzz_actions fuzz_session_frames

# Each fuzzer is one process on one core, and runs for its full time whatever runs beside
# it. A target's line is printed when it ends. A target's own flags come after these and
# win over them.
lanes=$(nproc)
running=()

run() {
  local target=$1
  shift
  local found="build/fuzz/corpus/$target"
  mkdir -p "$found"
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/$target-" "$found" "$@" > "build/fuzz/$target.log" 2>&1 ||
    { echo "fuzzing $target failed:"; tail -n 60 "build/fuzz/$target.log"; exit 1; }
  echo "fuzzed $target for ${seconds}s: $(grep -o 'exec/s: [0-9]*' "build/fuzz/$target.log" | tail -n 1)"
}

# Waits for the earliest started fuzzer; after a failed one, for those still running, and
# stops the script.
finish_earliest() {
  if ! wait "${running[0]}"; then
    wait "${running[@]:1}" || true
    exit 1
  fi
  running=("${running[@]:1}")
}

fuzz() {
  if [ "${#running[@]}" -ge "$lanes" ]; then
    finish_earliest
  fi
  run "$@" &
  running+=($!)
}

fuzz fuzz_map build/fuzz/home/Maps
fuzz fuzz_oob tests/fuzz/corpus/fuzz_oob
fuzz fuzz_pdt tests/fuzz/corpus/fuzz_pdt
fuzz fuzz_scenario tests/fuzz/corpus/fuzz_scenario
fuzz fuzz_sounds tests/fuzz/corpus/fuzz_sounds
fuzz fuzz_settings tests/fuzz/corpus/fuzz_settings -dict=tests/fuzz/numbers.dict
fuzz fuzz_data_tables tests/fuzz/corpus/fuzz_data_tables -dict=tests/fuzz/numbers.dict
fuzz fuzz_picture_header tests/fuzz/corpus/fuzz_picture_header
fuzz fuzz_bmp tests/fuzz/corpus/fuzz_bmp
fuzz fuzz_play_script tests/fuzz/corpus/fuzz_play_script -dict=tests/fuzz/numbers.dict
# A game the computer plays on both sides of a siege takes up to half a minute for its six
# phases under the sanitizers.
fuzz fuzz_play tests/fuzz/corpus/fuzz_play -dict=tests/fuzz/numbers.dict -timeout=60
fuzz fuzz_session_frames
fuzz fuzz_actions tests/fuzz/corpus/fuzz_actions -dict=tests/fuzz/numbers.dict
while [ "${#running[@]}" -gt 0 ]; do
  finish_earliest
done
