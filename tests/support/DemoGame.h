#pragma once

#include <memory>
#include <string>

#include "kvb/src/Ai/Control.h"

// A new game opened from a scenario of a game home, which becomes the game home; null
// when the scenario does not open. The caller runs as the title (TitleScope) meanwhile.
std::unique_ptr<Control> OpenDemoGame(const std::string& gameHome, const char* scenarioName);
