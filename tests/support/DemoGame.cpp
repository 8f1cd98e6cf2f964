#include "tests/support/DemoGame.h"

#include <filesystem>
#include <sstream>

#include "common/addons/Auxiliary.h"
#include "tests/support/TempFolder.h"

std::unique_ptr<Control> OpenDemoGame(const std::string& gameHome, const char* scenarioName) {
  SetGameHome(gameHome);
  auto game = std::make_unique<Control>();
  std::istringstream scenario(ReadWholeFile(std::filesystem::path(gameHome) / "Scenarios" / scenarioName));
  CharString report;
  PhaseReportLists lists;
  if (!game->OpenScenario(scenario, report, lists)) return nullptr;
  return game;
}
