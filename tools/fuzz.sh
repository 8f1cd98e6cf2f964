#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang and libFuzzer, and runs each for a
# few seconds (FWN_FUZZ_SECONDS, default 5). Seeds: tests/fuzz/corpus/<target> (copies of
# the shipped home files) and, for the map reader, the maps this build makes. New inputs
# go to build/fuzz/corpus/<target>. A crash, a hang or a sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FWN_FUZZ_SECONDS:-5}"
# Batched sources, line tables only and warnings as errors, as in the test build.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWN_FUZZ=ON -DFWN_BUILD_TESTS=OFF \
  -DFWN_CHECK_HEADERS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFWN_WERROR=ON
cmake --build build/fuzz --target fuzz_map fuzz_oob fuzz_pdt fuzz_scenario fuzz_sounds fuzz_settings \
  fuzz_data_tables fuzz_picture_header fuzz_bmp fuzz_play_script fuzz_play

run() {
  local target=$1
  shift
  local found="build/fuzz/corpus/$target"
  mkdir -p "$found"
  echo "fuzzing $target for ${seconds}s"
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/$target-" "$found" "$@" > "build/fuzz/$target.log" 2>&1 ||
    { tail -n 60 "build/fuzz/$target.log"; exit 1; }
  grep -o 'exec/s: [0-9]*' "build/fuzz/$target.log" | tail -n 1 || true
}

run fuzz_map build/fuzz/home/Maps
run fuzz_oob tests/fuzz/corpus/fuzz_oob
run fuzz_pdt tests/fuzz/corpus/fuzz_pdt
run fuzz_scenario tests/fuzz/corpus/fuzz_scenario
run fuzz_sounds tests/fuzz/corpus/fuzz_sounds
run fuzz_settings tests/fuzz/corpus/fuzz_settings -dict=tests/fuzz/numbers.dict
run fuzz_data_tables tests/fuzz/corpus/fuzz_data_tables -dict=tests/fuzz/numbers.dict
run fuzz_picture_header tests/fuzz/corpus/fuzz_picture_header
run fuzz_bmp tests/fuzz/corpus/fuzz_bmp
run fuzz_play_script tests/fuzz/corpus/fuzz_play_script -dict=tests/fuzz/numbers.dict
run fuzz_play tests/fuzz/corpus/fuzz_play -dict=tests/fuzz/numbers.dict
