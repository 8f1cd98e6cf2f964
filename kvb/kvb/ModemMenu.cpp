#include "kvb/kvb/ModemMenu.h"

#include "kvb/kvb/display/StackSearch.h"
#include "kvb/src/Ai/Control.h"

ModemMenu::ModemMenu(bool campaign, int campaignSide) : OptionsMenu(campaign, campaignSide) {}

bool ModemMenu::HasLocalControl() { return OptionsMenu::HasLocalControl() && Mode() == ModemMode::None; }

void ModemMenu::EncryptionKeyReceived() {}

// Every unit is this computer's player's while the game is played at one computer.
bool ModemMenu::IsCommandingUnits(std::span<const int> /*positions*/, int /*x*/, int /*y*/) const { return true; }
bool ModemMenu::IsLocalPlayersUnit(const MapUnit& /*unit*/) const { return true; }

bool ModemMenu::IsCommandingHex(int x, int y) const {
  return CommandsAnyUnit(Game().unitStacks.At(x, y), [this](const MapUnit& unit) { return IsLocalPlayersUnit(unit); });
}

void ModemMenu::PostUnitOrder(int /*x*/, int /*y*/) {}
void ModemMenu::PostHexUnits(int /*x*/, int /*y*/) {}
void ModemMenu::PostHexUnitsWithSpotting(int /*x*/, int /*y*/) {}
void ModemMenu::PostMove(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
void ModemMenu::PostFire(int /*position*/, int /*x*/, int /*y*/, int /*targetX*/, int /*targetY*/) {}
void ModemMenu::PostReport(const CharString& /*report*/, int /*x*/, int /*y*/) {}
void ModemMenu::PostRemovedUnitsAndTotals() {}
void ModemMenu::PostHexControl(int /*x*/, int /*y*/) {}
void ModemMenu::PostMelee(int /*x*/, int /*y*/) {}
