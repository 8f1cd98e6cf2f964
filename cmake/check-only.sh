#!/usr/bin/env bash
# Runs a compile that only checks (-fsyntax-only, no object written), then touches the object
# it names after -o, so that the build counts the check as done until its inputs change.
set -euo pipefail
"$@"
previous=""
for argument in "$@"; do
  if [ "$previous" = "-o" ]; then
    touch "$argument"
  fi
  previous="$argument"
done
