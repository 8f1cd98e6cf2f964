#pragma once

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"

// A new game opened from a scenario of a game home, which becomes the game home; null
// when the scenario does not open. Its path searches count nodes in place of milliseconds. The caller runs as the title (TitleScope) meanwhile.
std::unique_ptr<Control> OpenDemoGame(const std::string& gameHome, const char* scenarioName);

// Puts every reinforcement group of the game on its entry hex at once, as if all had
// arrived: the demo's whole armies on the map. Groups whose hex is off the map stay off.
void PlaceAllReinforcements(Control& game);
