#pragma once

#include <string>

#include "common/addons/Auxiliary.h"
#include "common/platform/MessageSink.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "tests/support/TitleScope.h"

// Every fuzz target runs as the game does: as this title (its nations and the key of its
// maps) in the built game home. Message boxes are expected and go nowhere; no log folder
// is set, so log lines go nowhere either.
inline void PrepareFuzzProcess() {
  class QuietSink : public MessageSink {
  public:
    void Show(const std::string&, const std::string&) override {}
  };
  static QuietSink sink;
  InstallMessageSink(&sink);
  SetGameHome(FWN_GAME_HOME);
  TakeTitle(kFerrowenGameId);
}
