#!/usr/bin/env bash
# Counts the test cases in the result files the test shards wrote and prints one line:
# "cases: N passed, N failed, N skipped". A shard that died before writing its file is
# counted by ctest, which fails the run.
set -euo pipefail
folder=$1
shopt -s nullglob
files=("$folder"/*.xml)
if [ ${#files[@]} -eq 0 ]; then
  echo "no test results in $folder" >&2
  exit 1
fi
awk '
  /<testcase / {
    total++
    if ($0 ~ /result="skipped"/) skipped++
    open = ($0 !~ /\/>[[:space:]]*$/)
    next
  }
  /<failure / && open { failed++; open = 0 }
  /<\/testcase>/ { open = 0 }
  END { printf "cases: %d passed, %d failed, %d skipped\n", total - failed - skipped, failed, skipped }
' "${files[@]}"
