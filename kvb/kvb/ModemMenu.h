#pragma once

#include "kvb/kvb/OptionsMenu.h"

// The special modes of remote play.
enum class ModemMode : int { None = 0, NetworkHost = 1, NetworkCaller = 2, PlayByEmail = 3, Record = 4, HotSeat = 5 };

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
  // This computer plays the computer opponent's part of a play-by-e-mail turn.
  bool IsPbemAITurn() const { return false; }
  bool HasLocalControl() override;
  // The other side's encryption key has arrived.
  virtual void EncryptionKeyReceived();
};
