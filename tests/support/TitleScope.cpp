/*
 * Swaps the program's global title values for another title's and restores them on destruction, so
 * nested scopes must end in reverse order.
 */
#include "tests/support/TitleScope.h"

#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/TitleTable.h"

// The copies are made in the initialiser list, before TakeTitle changes the globals; ::gameId is
// the global, which the parameter hides.
TitleScope::TitleScope(int gameId)
    : sideNames_(sideNames),
      mapDecodingText_(mapDecodingText),
      engineVariant_(engineVariant),
      artLayout_(artLayout),
      gameId_(::gameId),
      titleSwitches_(titleSwitches),
      engineManual_(engineManual),
      nations_(Nations()) {
  TakeTitle(gameId);
}

TitleScope::~TitleScope() {
  sideNames = sideNames_;
  mapDecodingText = mapDecodingText_;
  engineVariant = engineVariant_;
  artLayout = artLayout_;
  gameId = gameId_;
  titleSwitches = titleSwitches_;
  engineManual = engineManual_;
  Nations() = nations_;
}
