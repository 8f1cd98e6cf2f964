#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/PbemTurnHooks.h"

class ModemMenu;

// Answers the e-mail and hot-seat turn flow in the main window: the Settings menu's options,
// the key dialog, the replay question, the message boxes and the frame's own steps.
class FramePbemHooks : public PbemTurnHooks {
public:
  explicit FramePbemHooks(ModemMenu& frame) : frame_(frame) {}

  PbemOptions Options() const override;
  std::optional<std::string> AskSideKey(int side, SideKeyPrompt prompt) override;
  ReplayAnswer AskReplay(std::string_view question) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  void AnnounceHotSeatPlayer(int side, std::string_view text, std::string_view caption) override;

  void ReleaseShownGame() override;
  void StartAudio() override;
  void GameOpened() override;
  void ShowTakenOverTurn(bool resetView) override;
  void AdvancePhase() override;
  void CampaignMailReady() override;
  void CloseCampaignBattle() override;

private:
  // The current hex, its mark and the status line go to the middle of all units.
  void GoToMiddleOfUnits();

  ModemMenu& frame_;
};
