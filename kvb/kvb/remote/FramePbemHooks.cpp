#include "kvb/kvb/remote/FramePbemHooks.h"

#include <wx/utils.h>

#include "common/platform/MessageSink.h"
#include "common/xmfc/QuestionChooser.h"
#include "kvb/kvb/ApplWindow.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/remote/RemoteTexts.h"

PbemOptions FramePbemHooks::Options() const {
  return {OptionValue("encrypt") != 0, OptionValue("nosave") != 0, frame_.IsCampaign()};
}

std::optional<std::string> FramePbemHooks::AskSideKey(int side, SideKeyPrompt prompt) {
  KeyDialog dialog(&frame_, side, prompt == SideKeyPrompt::KeyAgain);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Key();
}

ReplayAnswer FramePbemHooks::AskReplay(std::string_view question) {
  switch (CurrentQuestionChooser().Ask(&frame_, std::string(question), std::string(remote_text::kReplayCaption))) {
    case QuestionAnswer::Yes: return ReplayAnswer::Yes;
    case QuestionAnswer::No: return ReplayAnswer::No;
    case QuestionAnswer::Cancel: break;
  }
  return ReplayAnswer::Cancel;
}

// The message sink has no icons: the caption tells the kind.
void FramePbemHooks::ShowMessage(std::string_view text, std::string_view caption, MessageIcon /*icon*/) {
  ::ShowMessage(std::string(text), std::string(caption));
}

// The game on show is the one the file holds, so the side's view of it is his own.
void FramePbemHooks::AnnounceHotSeatPlayer(int side, std::string_view text, std::string_view caption) {
  frame_.ShowGameWindows(false);
  if (frame_.View().beep) wxBell();
  ::ShowMessage(std::string(text), std::string(caption));
  Control& game = frame_.Game();
  game.SetFogOfWar(side, false);
  game.SetFogOfWar(OtherSide(side), true);
  frame_.View().ClearHexHighlight();
  frame_.View().ClearOverlay();
  frame_.View().RedrawView();
  // The last player's hex, its mark and its status line would tell of his units.
  GoToMiddleOfUnits();
  frame_.ShowGameWindows(true);
}

void FramePbemHooks::ReleaseShownGame() { frame_.ReleaseShownGame(); }
void FramePbemHooks::StartAudio() { frame_.StartAudio(); }
void FramePbemHooks::GameOpened() { static_cast<ApplWindow&>(frame_).GameOpened(); }

// The turn file's game replaced the order of battle: the windows list its items first. With a
// view reset the new turn starts at the middle of all units.
void FramePbemHooks::ShowTakenOverTurn(bool resetView) {
  static_cast<ApplWindow&>(frame_).OrderOfBattleReplaced();
  Control& game = frame_.Game();
  if (resetView) {
    frame_.SetTurnMenuText();
    frame_.View().ClearHexHighlight();
    frame_.View().ClearOverlay();
    frame_.View().ResetView();
    GoToMiddleOfUnits();
  } else {
    frame_.View().RedrawView();
  }
  frame_.SetTitle(frame_.IsCampaign() ? wxString("Campaign Game") : wxString(game.ScenarioName().c_str()));
}

void FramePbemHooks::GoToMiddleOfUnits() {
  const HexCoor middle = frame_.Game().LocateOrganization(nullptr);
  frame_.GoToHex(middle.x, middle.y, 1);
}

void FramePbemHooks::AdvancePhase() { static_cast<ApplWindow&>(frame_).AdvancePhase(); }
void FramePbemHooks::CampaignMailReady() { CampaignMailState = 2; }

// Closed after the reading that asked, as the player's own close would be.
void FramePbemHooks::CloseCampaignBattle() {
  frame_.LeaveCampaign();
  frame_.CallAfter([frame = &frame_] { frame->Close(); });
}
