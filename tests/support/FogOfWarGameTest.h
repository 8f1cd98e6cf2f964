#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/addons/StartupValues.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

// The builder's small game, with the sides named "Side A" and "Side B" while it lives; a
// test hands a side to the computer with fog of war through the game's own switch
// (SetAutomaticWithFow).
class FogOfWarGameTest : public ::testing::Test {
protected:
  FogOfWarGameTest() : savedSideNames_(sideNames) { sideNames = {CharString("Side A"), CharString("Side B")}; }
  ~FogOfWarGameTest() override { sideNames = savedSideNames_; }

  void Build() { game = builder.Build(); }
  Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }
  MapUnit UnitOf(const char* path) const { return MapUnit(ItemAt(path)); }

  GameBuilder builder;
  std::unique_ptr<Control> game;

private:
  decltype(sideNames) savedSideNames_;
};
