/*
 * Builds the label of a side's victory level, handling a draw first because it names no side.
 */
#include "kvb/src/remote/VictoryLevelText.h"

#include "kvb/src/Scenario/VictoryLevel.h"
#include "kvb/src/Units/oob/ItemNames.h"

std::string VictoryLevelText(int side, int level) {
  const auto victoryLevel = static_cast<VictoryLevel>(level);
  if (victoryLevel == VictoryLevel::Draw) return VictoryLevelName(VictoryLevel::Draw);
  std::string text = SideName(side == 0 ? 0 : 1);
  text += ' ';
  // The cast accepts any int, so the range is tested before a name is looked up.
  const bool named = level >= int(VictoryLevel::MajorDefeat) && level <= int(VictoryLevel::MajorVictory);
  if (named) text += VictoryLevelName(victoryLevel);
  return text;
}
