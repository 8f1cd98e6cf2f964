/*
 * Looks up menu orders by id in a fixed table and words their labels for an engine variant.
 */
#include "kvb/src/rules/UnitCommands.h"

#include <algorithm>
#include <string>

#include "kvb/src/Units/tables/EngineVariant.h"

const UnitCommand* FindUnitCommand(int id) {
  const auto found = std::ranges::find(kUnitCommands, id, &UnitCommand::id);
  return found == kUnitCommands.end() ? nullptr : &*found;
}

CharString UnitCommandLabel(const UnitCommand& command, int engineVariant) {
  std::string label = command.label;
  const std::string engineer = EngineerWord(kSiegeEngineVariant);
  const std::string::size_type at = label.find(engineer);
  // Just the first occurrence is replaced; a label without the word passes through unchanged.
  if (at != std::string::npos) label.replace(at, engineer.size(), EngineerWord(engineVariant));
  return CharString(label);
}
