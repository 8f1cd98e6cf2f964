// Prints the least-cost path between two hexes of a scenario for a named unit, and its
// cost, as the game's path queries find it: a tool for checking maps and movement costs.
//
//   fwn_pathtool [--home <game home>] <scenario file> <unit name> <from x> <from y> <to x> <to y>
//
// The unit's kind (ship, boat, leader, wagon, gun, mounted cavalry, column of march,
// column, formed foot) chooses the movement costs; the plain costs of the terrain are
// used, as the computer player's path queries use them. Exit code 0 with a path, 1 when
// there is none, 2 when the arguments or the scenario are not usable.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tools/common/CommandLine.h"
#include "tools/common/ScenarioOpening.h"

namespace {

constexpr int kFound = 0;
constexpr int kNoPath = 1;
constexpr int kUnusable = 2;

constexpr const char* kUsage =
    "usage: fwn_pathtool [--home <game home>] <scenario file> <unit name> <from x> <from y> <to x> <to y>\n";

struct Arguments {
  std::string home;
  std::string scenario;
  std::string unitName;
  HexCoor from;
  HexCoor to;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& words) {
  Arguments arguments;
  std::size_t next = 0;
  if (words.size() >= 2 && words[0] == "--home") {
    arguments.home = words[1];
    next = 2;
  } else {
    std::error_code ignored;
    arguments.home = std::filesystem::current_path(ignored).string();
  }
  if (words.size() != next + 6) return std::nullopt;
  arguments.scenario = words[next];
  arguments.unitName = words[next + 1];
  const auto fromX = command_line::WholeNumber<int>(words[next + 2]), fromY = command_line::WholeNumber<int>(words[next + 3]);
  const auto toX = command_line::WholeNumber<int>(words[next + 4]), toY = command_line::WholeNumber<int>(words[next + 5]);
  if (!fromX || !fromY || !toX || !toY) return std::nullopt;
  arguments.from = HexCoor(*fromX, *fromY);
  arguments.to = HexCoor(*toX, *toY);
  return arguments;
}

std::string HexText(HexCoor hex) { return "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; }

const MapUnit* FindUnitOnMap(const Control& game, const std::string& name) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks[x][y]) {
        if (unit.DisplayName() == name.c_str()) return &unit;
      }
    }
  }
  return nullptr;
}

PathMoverClass MoverClassOf(const MapUnit& unit) {
  const Item& item = *unit.item;
  if (item.IsShip()) return item.Kind() == ItemKind::Ship ? PathMoverClass::Ships : PathMoverClass::ShallowShips;
  if (unit.Has(kEmbarked)) return PathMoverClass::Embarked;
  if (unit.IsLeader()) return PathMoverClass::Leaders;
  if (unit.IsSupply()) return PathMoverClass::SupplyWagons;
  if (item.IsGun()) return PathMoverClass::Artillery;
  if (IsMountedCavalry(unit)) return PathMoverClass::MountedCavalry;
  if (unit.Has(kColumnOfMarch)) return PathMoverClass::MarchColumnFoot;
  if (unit.Has(kTravel)) return PathMoverClass::ColumnFoot;
  return PathMoverClass::FormedFoot;
}

int Run(const Arguments& arguments) {
  TakeTitle(kFerrowenGameId);
  SetGameHome(arguments.home);
  Control game;
  CharString report;
  if (!command_line::OpenScenarioFile(arguments.scenario, game, report)) return kUnusable;
  for (const HexCoor hex : {arguments.from, arguments.to}) {
    if (!game.grid.IsOnMap(hex.x, hex.y)) {
      std::cerr << HexText(hex) << " is off the " << game.grid.Width() << " x " << game.grid.Height() << " map\n";
      return kUnusable;
    }
  }
  const MapUnit* unit = FindUnitOnMap(game, arguments.unitName);
  if (!unit) {
    std::cerr << "no unit named \"" << arguments.unitName << "\" stands on the map\n";
    return kUnusable;
  }

  LinkedList<HexCoor> path;
  int cost = 0;
  const int steps = game.FindPath(arguments.from.x, arguments.from.y, arguments.to.x, arguments.to.y, path, cost,
                                  kSolverPathMethod, static_cast<int>(MoverClassOf(*unit)),
                                  static_cast<int>(PathQueryMode::QueryPlain), 0, 0);
  std::cout << arguments.unitName << " from " << HexText(arguments.from) << " to " << HexText(arguments.to) << '\n';
  if (steps == kNoPathFound) {
    std::cout << "no path\n";
    return kNoPath;
  }
  std::cout << "path:";
  for (const HexCoor& hex : path) std::cout << ' ' << HexText(hex);
  std::cout << "\nsteps: " << steps << "\ncost: " << (steps == 0 ? 0 : cost) << '\n';
  return kFound;
}

}  // namespace

int main(int argc, char** argv) {
  return command_line::RunTool<Arguments>(argc, argv, ParseArguments, Run, kUsage, kUnusable);
}
