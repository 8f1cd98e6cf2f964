#pragma once

#include <span>

#include "kvb/src/remote/ModemMode.h"
#include "kvb/kvb/OptionsMenu.h"

struct MapUnit;

// The layer of remote play: the Modes menu, the game-action messages to the other
// computer and the replays. Until those modes exist the game is played at this computer
// alone: nothing is sent, this computer has control and no replay runs.
class ModemMenu : public OptionsMenu {
public:
  ModemMenu(bool campaign, int campaignSide);

  ModemMode Mode() const { return ModemMode::None; }
  bool IsReplayRunning() const { return false; }
  bool NoSpecialMode() const { return Mode() == ModemMode::None; }
  // This computer commands the phasing side (always, while the game is played here alone).
  bool IsSideCommander() const { return true; }
  // The side is played at this computer (every side, while the game is played here alone).
  bool IsLocalSide(int /*side*/) const { return true; }
  // This computer plays the computer opponent's part of a play-by-e-mail turn.
  bool IsPbemAITurn() const { return false; }
  bool HasLocalControl() override;
  // The other side's encryption key has arrived.
  virtual void EncryptionKeyReceived();

  // The units at the positions of the hex belong to this computer's player.
  bool IsCommandingUnits(std::span<const int> positions, int x, int y) const;
  // The local player commands a unit of the stack at (x, y) (see CommandsAnyUnit).
  bool IsCommandingHex(int x, int y) const;
  // The unit belongs to this computer's player.
  bool IsLocalPlayersUnit(const MapUnit& unit) const;

  // The game actions sent to the other computer (nothing in local play).
  void PostUnitOrder(int x, int y);
  void PostHexUnits(int x, int y);
  void PostHexUnitsWithSpotting(int x, int y);
  void PostMove(int fromX, int fromY, int toX, int toY);
  void PostFire(int position, int x, int y, int targetX, int targetY);
  void PostReport(const CharString& report, int x, int y);
  void PostRemovedUnitsAndTotals();
  void PostHexControl(int x, int y);
  void PostMelee(int x, int y);
};
