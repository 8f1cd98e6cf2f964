/*
 * Builds the strength report from the tallies of the organisations. Each tally with an
 * organisation goes to the side of its nation and becomes one line, indented by its depth in the
 * order of battle.
 */
#include "kvb/kvb/info/StrengthLines.h"

#include <iomanip>
#include <sstream>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// Counts the steps up to the top: an organisation without a parent has depth 0, its child 1.
int Depth(const Item& organization) {
  int depth = 0;
  for (const Item* parent = organization.Parent(); parent; parent = parent->Parent()) ++depth;
  return depth;
}

}  // namespace

std::string StrengthLine(int depth, int totalStrength, int disruptedStrength, const std::string& name) {
  std::ostringstream line;
  line << std::string(static_cast<std::size_t>(std::max(depth, 0)), '\t') << std::setw(6) << totalStrength << "\t"
       << name;
  // With 540 in all and 135 disrupted, 405 * 100 / 540 gives "[75%]". The cast cuts fractions, so
  // 66.7 shows as 66. The test also keeps a total of 0 from being the divisor.
  if (disruptedStrength > 0 && totalStrength > 0) {
    const double goodOrder = (totalStrength - disruptedStrength) * 100.0 / totalStrength;
    line << " [" << static_cast<int>(goodOrder) << "%]";
  }
  return line.str();
}

std::array<std::vector<std::string>, 2> StrengthLines(Forces& game) {
  std::array<std::vector<std::string>, 2> lines;
  // The tallies must be rebuilt before they are read; this call is why the game is not const.
  game.RebuildStrengthTallies();
  for (const OrganizationTally& tally : game.tallies) {
    if (!tally.organization) continue;
    const int side = Nations().NationSide(tally.organization->Nation());
    if ((side != 0 && side != 1) || game.IsAutomaticWithFow(side)) continue;
    lines[static_cast<std::size_t>(side)].push_back(StrengthLine(Depth(*tally.organization), tally.totalStrength,
                                                                 tally.disruptedStrength,
                                                                 tally.organization->Name().c_str()));
  }
  return lines;
}
