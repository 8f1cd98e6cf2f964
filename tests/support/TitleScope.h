#pragma once

#include <array>

#include "common/addons/CharString.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

// Runs as a title (its engine values, side names, map key and nations) while it lives,
// then puts back the values it found.
class TitleScope {
public:
  explicit TitleScope(int gameId = kFerrowenGameId);
  ~TitleScope();
  TitleScope(const TitleScope&) = delete;
  TitleScope& operator=(const TitleScope&) = delete;

private:
  std::array<CharString, 2> sideNames_;
  CharString mapDecodingText_;
  int engineVariant_;
  int artLayout_;
  int gameId_;
  TitleSwitches titleSwitches_;
  CharString engineManual_;
  NationTable nations_;
};
