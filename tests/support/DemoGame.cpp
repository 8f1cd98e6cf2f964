/*
 * Opens a scenario file as a game and can then fill the map from that game's reinforcement list.
 * The game home is set first and stays set, even when the scenario does not open and null comes
 * back.
 */
#include "tests/support/DemoGame.h"

#include <filesystem>
#include <sstream>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/support/TempFolder.h"

std::unique_ptr<Control> OpenDemoGame(const std::string& gameHome, const char* scenarioName) {
  SetGameHome(gameHome);
  auto game = std::make_unique<Control>();
  game->SetPathNodeBudget(kRepeatableNodesPerMs);
  std::istringstream scenario(ReadWholeFile(std::filesystem::path(gameHome) / "Scenarios" / scenarioName));
  CharString report;
  PhaseReportLists lists;
  if (!game->OpenScenario(scenario, report, lists)) return nullptr;
  return game;
}

void PlaceAllReinforcements(Control& game) {
  for (const auto* entry = game.reinforcements.Head(); entry; entry = entry->next) {
    const HexCoor hex = entry->value.group.hex;
    if (!game.grid.IsOnMap(hex.x, hex.y)) continue;
    for (const auto* unit = entry->value.group.units.Head(); unit; unit = unit->next) {
      // The entries stay in the reinforcement list, so a second call would append the same units
      // again.
      game.unitStacks[hex.x][hex.y].Append(unit->value);
    }
  }
}
