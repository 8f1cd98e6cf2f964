#pragma once

#include "kvb/kvb/ModemMode.h"
#include "kvb/kvb/OptionsMenu.h"

// The layer of remote play: the Modes menu, the game-action messages to the other
// computer and the replays. Until those modes exist the game is played at this computer
// alone: nothing is sent, this computer has control and no replay runs.
class ModemMenu : public OptionsMenu {
public:
  ModemMenu(bool campaign, int campaignSide);

  ModemMode Mode() const { return ModemMode::None; }
  bool IsReplayRunning() const { return false; }
  bool HasLocalControl() override;
  // The other side's encryption key has arrived.
  virtual void EncryptionKeyReceived();
};
