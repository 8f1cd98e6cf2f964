#!/usr/bin/env bash
# Measures what the computer opponent is worth on each demo: every scenario played to its end
# with the computer on one side and the other side making no moves, against the same game with
# neither side moving. Prints the table of docs/benchmarks.md (victory levels as the first side's, with the
# total points, and each side's losses in the computer's game). Needs an optimised build of the headless
# player (tools/test.sh makes build/games): bash tools/measure-usefulness.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/games}"
player="$build/tools/playturns/fwn_playturns"
home="$build/home"

# The last victory line of a game: "Crown of Ferrowen Major Victory (total 198)".
ending() {
  grep '^Victory: ' | tail -n 1 | sed -E 's/^Victory: (.*) \(total (-?[0-9]+), .*$/\1 (total \2)/'
}

# Each side's losses at the end: "Crown of Ferrowen 340 (13 points), Marcher League 85 (3 points)".
losses() {
  grep '^Losses: ' | tail -n 1 | sed -E 's/^Losses: //'
}

# The side the computer played, named from the first turn it took: "Crown of Ferrowen".
computer_side() {
  grep -m 1 ' A/I Control$' | sed -E 's/^== [^,]*, (.*) Turn, Turn .*$/\1/'
}

echo "| Scenario | Computer's side | Neither side moves | The computer against no moves | Losses then |"
echo "|---|---|---|---|---|"
for scenario in Veldmark TarrowFord Greyfold Callowmere; do
  file="$home/Scenarios/$scenario.scn"
  idle=$("$player" --home "$home" --seed 7 "$file" | ending)
  for side in A B; do
    played=$("$player" --home "$home" --seed 7 --ai "$side" "$file")
    echo "| $scenario | $(computer_side <<<"$played") | $idle | $(ending <<<"$played") | $(losses <<<"$played") |"
  done
done
