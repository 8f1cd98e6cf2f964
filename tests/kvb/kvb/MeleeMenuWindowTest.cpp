#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/statusbr.h>

#include "common/xmfc/MessagePump.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/MainWindow.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// The Veldmark demo in the Melee Phase, with the stack of the second side at kEnemy brought
// into the open hex kDefender, in front of the first side's stack at kAttacker.
constexpr HexCoor kAttacker{16, 19};
constexpr HexCoor kDefender{17, 19};
constexpr HexCoor kEnemy{29, 18};

// Shows each message in the toolkit's own drawn message box, saves a picture of it under
// the caption's name and closes it; the texts are recorded as well.
class PicturedMessageSink : public RecordingMessageSink {
public:
  void Show(const std::string& text, const std::string& caption) override {
    RecordingMessageSink::Show(text, caption);
    std::string name = "melee-box-" + caption;
    for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    DialogWatcher<wxGenericMessageDialog> watcher([&](wxGenericMessageDialog& box, int tick) {
      if (tick < 20) return false;  // drawn on the screen by then
      SaveScreenPicture(box, name);
      box.EndModal(wxID_OK);
      return true;
    });
    wxGenericMessageDialog box(wxTheApp->GetTopWindow(), wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK);
    box.ShowModal();
  }
};

class MeleeMenuWindowTest : public MainWindowFixture {
protected:
  void OpenWithEnemiesFacingEachOther() {
    Open("Veldmark.scn");
    Control& game = frame_->Game();
    game.turnState.phase = kMeleePhase;
    ASSERT_EQ(game.HexSide(kAttacker.x, kAttacker.y, 0), game.turnState.side);
    ASSERT_EQ(game.HexSide(kEnemy.x, kEnemy.y, 0), 1 - game.turnState.side);
    ASSERT_FALSE(game.HasUnits(kDefender.x, kDefender.y));
    std::vector<int> positions;
    for (int p = 1; p <= game.unitStacks[kEnemy.x][kEnemy.y].Count(); ++p) positions.push_back(p);
    game.MoveUnits(kEnemy.x, kEnemy.y, kDefender.x, kDefender.y, positions.data(), static_cast<int>(positions.size()));
    frame_->View().RedrawView();
    frame_->SetCurrentHex(kAttacker.x, kAttacker.y);
    frame_->View().ScrollToHex(kAttacker.x, kAttacker.y, 1);
    frame_->Panel().SelectUnit(0);
    PumpMessages();
  }

  std::string LastMessage(const char* caption) const {
    for (auto it = boxes_.Messages().rbegin(); it != boxes_.Messages().rend(); ++it) {
      if (it->caption == caption) return it->text;
    }
    return "(no \"" + std::string(caption) + "\" box)";
  }

  // Presses Ctrl with the letter on the focused map view and waits for its effect.
  bool PressCtrl(char letter, const std::function<bool()>& done) {
    PressKey(letter, wxMOD_CONTROL);
    return PumpUntil(done);
  }

  PicturedMessageSink boxes_;
};

TEST_F(MeleeMenuWindowTest, TheMenuKeysBeginAddShowAndClearAMelee) {
  OpenWithEnemiesFacingEachOther();
  Control& game = frame_->Game();
  frame_->SetCurrentHex(kDefender.x, kDefender.y);
  PumpMessages();
  ASSERT_TRUE(PressCtrl('i', [&] { return game.melee.defendingHex == kDefender; }))
      << "Ctrl+I did not begin the melee: " << frame_->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(LastMessage("Melee Odds"), "No attacking units have been selected");

  frame_->SetCurrentHex(kAttacker.x, kAttacker.y);
  frame_->Panel().SelectUnit(0);
  PumpMessages();
  MapUnit& attacker = game.unitStacks[kAttacker.x][kAttacker.y].Head()->value;
  ASSERT_TRUE(PressCtrl('j', [&] { return attacker.Has(kCommittedToAttack); }))
      << "Ctrl+J did not add the unit: " << frame_->GetStatusBar()->GetStatusText(0);

  const std::size_t shown = boxes_.Messages().size();
  ASSERT_TRUE(PressCtrl('o', [&] { return boxes_.Messages().size() > shown; })) << "Ctrl+O showed no odds";
  EXPECT_NE(LastMessage("Melee Odds").find("Effective attacking force"), std::string::npos)
      << LastMessage("Melee Odds");

  ASSERT_TRUE(PressCtrl('l', [&] { return game.melee.defendingHex == HexCoor(); })) << "Ctrl+L kept the melee";
  EXPECT_FALSE(attacker.Has(kCommittedToAttack));
}

TEST_F(MeleeMenuWindowTest, AMeleeByClickShowsTheOddsAndCtrlPResolvesIt) {
  OpenWithEnemiesFacingEachOther();
  Control& game = frame_->Game();
  SendMouse(wxEVT_RIGHT_DOWN, kDefender.x, kDefender.y);
  SendMouse(wxEVT_RIGHT_UP, kDefender.x, kDefender.y);
  EXPECT_EQ(game.melee.defendingHex, kDefender);
  EXPECT_TRUE(game.unitStacks[kAttacker.x][kAttacker.y].Head()->value.Has(kCommittedToAttack));
  // The odds, which the opportunity fire after the click may change again.
  const std::string status = LastMessage("Melee Status");
  EXPECT_NE(status.find("Effective attacking force"), std::string::npos) << status;
  PumpMessages();
  SaveScreenPicture(*frame_, "melee-by-click-veldmark");

  game.onMapResults = false;  // "On Map Results" off: the results come in a box
  ASSERT_TRUE(PressCtrl('p', [&] { return game.melee.defendingHex == HexCoor(); }))
      << "Ctrl+P did not resolve the melee: " << frame_->GetStatusBar()->GetStatusText(0);
  const std::string results = LastMessage("Melee Results");
  EXPECT_NE(results.find("Effective attacking force"), std::string::npos) << results;
  PumpMessages();
  SaveScreenPicture(*frame_, "melee-results-veldmark");
}

}  // namespace
