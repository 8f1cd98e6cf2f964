#include "kvb/src/rules/UnitCommands.h"

#include <algorithm>
#include <string>

const UnitCommand* FindUnitCommand(int id) {
  const auto found = std::ranges::find(kUnitCommands, id, &UnitCommand::id);
  return found == kUnitCommands.end() ? nullptr : &*found;
}

CharString UnitCommandLabel(const UnitCommand& command, int engineVariant) {
  std::string label = command.label;
  const std::string::size_type sapper = label.find("Sapper");
  if (engineVariant != 1 && sapper != std::string::npos) label.replace(sapper, 6, "Pioneer");
  return CharString(label);
}
