// The A/I menu's side items, the Advantage and auto defensive fire on the Veldmark demo's
// main window: the dialogs are worked with clicks and keys as a player works them, and
// pictured with the test results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "kvb/kvb/ai/ADFDialog.h"
#include "kvb/kvb/ai/AdvantageDialog.h"
#include "kvb/kvb/ai/LeaderDialog.h"
#include "kvb/kvb/ai/LeaderList.h"
#include "kvb/kvb/ai/SideModes.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Ticks of a watcher (10 ms each) to let a dialog or a click be painted.
constexpr int kPaintTicks = 25;

constexpr int kItemsOfASide = kCmdSideBManual - kCmdSideAManual;

class SideControlWindowTest : public MainWindowFixture {
protected:
  // Veldmark with every phase box answered; the side that does not phase first is the one
  // the tests hand around, so that no computer turn starts under them.
  void OpenDemo() {
    Open("Veldmark.scn");
    other_ = 1 - frame_->Game().turnState.side;
  }

  int SideItem(int side, SideControlMode mode, bool fogOfWar = false) const {
    return kCmdSideAManual + side * kItemsOfASide + (fogOfWar ? kItemsOfASide - 1 : mode);
  }

  // The checked items of the A/I menu's side items, as the menu shows them now.
  std::vector<int> CheckedSideItems() const {
    wxMenuBar* bar = frame_->GetMenuBar();
    bar->UpdateMenus();
    std::vector<int> checked;
    for (int id = kCmdSideAManual; id <= kCmdSideBAutomaticWithFow; ++id) {
      if (bar->FindItem(id)->IsChecked()) checked.push_back(id);
    }
    return checked;
  }

  std::vector<const Item*> KeptLeaders(int side) const {
    const auto& leaders = frame_->Game().manualLeaders[side];
    return {leaders.begin(), leaders.end()};
  }

  std::string StatusText() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }

  int other_ = 1;
};

// Each item puts the side under its control, and the side's mark moves to it; the other
// side's mark stays.
TEST_F(SideControlWindowTest, EachSideItemSetsTheControlAndItsMark) {
  OpenDemo();
  const int phasing = 1 - other_;
  ModalAnswerer<LeaderDialog> leaders(wxID_OK, AnswerAt::FirstTick);
  const struct {
    SideControlMode mode;
    bool fogOfWar;
  } cases[] = {
      {kAutomaticControl, true},
      {kCommandControl, false},
      {kAutomaticControl, false},
      {kManualControl, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.fogOfWar);
    frame_->SetModified(false);
    SendCommand(SideItem(other_, c.mode, c.fogOfWar));
    EXPECT_EQ(frame_->Game().ControlMode(other_), c.mode);
    EXPECT_EQ(frame_->Game().IsAutomaticWithFow(other_), c.fogOfWar);
    EXPECT_TRUE(frame_->IsModified());
    std::vector<int> expected{SideItem(phasing, kManualControl), SideItem(other_, c.mode, c.fogOfWar)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(CheckedSideItems(), expected);
  }
  EXPECT_EQ(leaders.Count(), 1);
}

// The leader selection lists the side's leaders under their organisations, greys those not
// in the game, and opens with no row chosen: closed at once with OK it keeps no leader.
TEST_F(SideControlWindowTest, TheLeaderSelectionListsTheSidesLeaders) {
  OpenDemo();
  struct Shown {
    std::vector<std::string> rows;
    std::vector<int> greyed;
    bool noneSelected = false;
  };
  const auto show = [this](int answer, const char* picture) {
    Shown shown;
    DialogWatcher<LeaderDialog> watcher([&](LeaderDialog& dialog, int tick) {
      if (tick < kPaintTicks) return false;
      const LeaderList& list = dialog.List();
      shown.noneSelected = list.SelectedRows().empty();
      for (int row = 0; row < list.RowCount(); ++row) {
        shown.rows.push_back(list.RowText(row));
        if (list.IsGreyed(row)) shown.greyed.push_back(row);
      }
      if (picture) SaveScreenPicture(dialog, picture);
      Click(*dialog.FindWindow(answer));
      return true;
    });
    SendCommand(SideItem(other_, kCommandControl));
    EXPECT_TRUE(watcher.Saw());
    return shown;
  };
  const Shown before = show(wxID_CANCEL, nullptr);

  // A leader of the side below its wing leaves the map: its row greys.
  Control& game = frame_->Game();
  const Item* goneLeader = nullptr;
  for (int x = 0; x < game.grid.Width() && !goneLeader; ++x) {
    for (int y = 0; y < game.grid.Height() && !goneLeader; ++y) {
      auto& stack = game.unitStacks[x][y];
      for (auto* node = stack.Head(); node; node = node->next) {
        const Item* item = node->value.item;
        if (node->value.IsLeader() && ItemSide(item) == other_ && item->Parent()->Parent()) {
          goneLeader = item;
          stack.Remove(node);
          break;
        }
      }
    }
  }
  ASSERT_NE(goneLeader, nullptr);
  const Shown after = show(wxID_OK, "leader-selection-dialog");

  EXPECT_TRUE(after.noneSelected);
  // The top leader beside its army, those below indented by the depth of their organisations.
  const std::vector<std::string> top =
      other_ == 0
          ? std::vector<std::string>{"Duke Osric Ferrow, Host of the Crown", "  Marshal Edda Corvane, Right Wing",
                                     "    Earl Tomas Hurle, Vanward Battle"}
          : std::vector<std::string>{"Margrave Hollis Dunmere, Host of the League",
                                     "  Warden Cass Ebberly, Northern Wing", "    Lord Roan Tessaly, League Battle"};
  ASSERT_GE(after.rows.size(), top.size());
  EXPECT_EQ(std::vector<std::string>(after.rows.begin(), after.rows.begin() + 3), top);
  EXPECT_EQ(after.rows, before.rows);
  std::vector<int> newlyGreyed;
  std::set_difference(after.greyed.begin(), after.greyed.end(), before.greyed.begin(), before.greyed.end(),
                      std::back_inserter(newlyGreyed));
  ASSERT_EQ(newlyGreyed.size(), 1u);
  EXPECT_NE(after.rows[newlyGreyed[0]].find(goneLeader->Name().c_str()), std::string::npos);
  EXPECT_TRUE(std::includes(after.greyed.begin(), after.greyed.end(), before.greyed.begin(), before.greyed.end()));
  EXPECT_EQ(game.ControlMode(other_), kCommandControl);
  EXPECT_TRUE(KeptLeaders(other_).empty());
}

// OK keeps the chosen leaders; Cancel, Escape and the close box leave the side's control and
// its leaders as they were, and the game unchanged.
TEST_F(SideControlWindowTest, CancellingTheLeaderSelectionChangesNothing) {
  OpenDemo();
  std::vector<const Item*> chosen;
  DialogWatcher<LeaderDialog> choose([&](LeaderDialog& dialog, int tick) {
    if (tick < kPaintTicks) return false;
    LeaderList& list = dialog.List();
    for (const int row : {1, 2}) {
      list.Select(row);
      chosen.push_back(list.ItemAt(row));
    }
    dialog.EndModal(wxID_OK);
    return true;
  });
  SendCommand(SideItem(other_, kCommandControl));
  ASSERT_TRUE(choose.Saw());
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(KeptLeaders(other_), chosen);

  const auto cancelBy = [this](const char* way, const std::function<void(LeaderDialog&)>& close) {
    SCOPED_TRACE(way);
    const int mode = frame_->Game().ControlMode(other_);
    const std::vector<const Item*> kept = KeptLeaders(other_);
    frame_->SetModified(false);
    DialogWatcher<LeaderDialog> watcher([&](LeaderDialog& dialog, int tick) {
      if (tick < kPaintTicks) return false;
      dialog.List().Select(0);
      close(dialog);
      return true;
    });
    SendCommand(SideItem(other_, kCommandControl));
    EXPECT_TRUE(watcher.Saw());
    EXPECT_FALSE(watcher.forced) << "the dialog did not close";
    EXPECT_EQ(frame_->Game().ControlMode(other_), mode);
    EXPECT_EQ(KeptLeaders(other_), kept);
    EXPECT_FALSE(frame_->IsModified());
  };
  cancelBy("Cancel", [](LeaderDialog& dialog) { Click(*dialog.FindWindow(wxID_CANCEL)); });
  cancelBy("Escape", [](LeaderDialog&) { TypeKey(WXK_ESCAPE); });
  cancelBy("close box", [](LeaderDialog& dialog) { dialog.Close(); });

  SendCommand(SideItem(other_, kAutomaticControl));
  cancelBy("Cancel after automatic", [](LeaderDialog& dialog) { Click(*dialog.FindWindow(wxID_CANCEL)); });
  EXPECT_EQ(frame_->Game().ControlMode(other_), kAutomaticControl);
}

// The slider starts at the game's Advantage between the sides' names; its value is kept
// only on OK.
TEST_F(SideControlWindowTest, TheAdvantageIsKeptOnlyOnOk) {
  OpenDemo();
  frame_->Game().advantage = 30;
  frame_->SetModified(false);
  for (const int answer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(answer);
    int startPosition = -1;
    std::vector<wxString> names;
    DialogWatcher<AdvantageDialog> watcher([&](AdvantageDialog& dialog, int tick) {
      if (tick < kPaintTicks) return false;
      auto* slider = dynamic_cast<wxSlider*>(dialog.FindWindow(AdvantageDialog::kSliderId));
      startPosition = slider->GetValue();
      for (const int id : {AdvantageDialog::kSideALabel, AdvantageDialog::kSideBLabel}) {
        names.push_back(dynamic_cast<wxStaticText*>(dialog.FindWindow(id))->GetLabel());
      }
      if (answer == wxID_OK) SaveScreenPicture(dialog, "advantage-dialog");
      slider->SetValue(150);
      Click(*dialog.FindWindow(answer));
      return true;
    });
    SendCommand(kCmdSetAdvantage);
    ASSERT_TRUE(watcher.Saw());
    EXPECT_EQ(startPosition, 70);
    EXPECT_EQ(names, (std::vector<wxString>{SideName(0), SideName(1)}));
    EXPECT_EQ(frame_->Game().advantage, answer == wxID_OK ? -50 : 30);
    EXPECT_EQ(frame_->IsModified(), answer == wxID_OK);
  }
}

// The turn played in phases without the rule's leave has nothing to set.
TEST_F(SideControlWindowTest, AutoDefensiveFireIsRefusedWithoutItsRuleInPhases) {
  OpenDemo();
  frame_->Game().ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  frame_->Game().ruleFlags.Clear(OptionalRule::AutoDefensiveFire);
  DialogWatcher<ADFDialog> watcher([](ADFDialog& dialog, int) {
    dialog.EndModal(wxID_CANCEL);
    return true;
  });
  SendCommand(kCmdAutoDefensiveFire);
  EXPECT_FALSE(watcher.Saw());
  EXPECT_EQ(StatusText(), kAutoFireRuleRefusal);
}

// The phasing side's values are shown and kept on OK; the other side's stay. A value the
// dialog has no button for comes back as it was unless the player picks one.
TEST_F(SideControlWindowTest, AutoDefensiveFireValuesOfThePhasingSide) {
  OpenDemo();
  Control& game = frame_->Game();
  const int phasing = game.turnState.side;
  const struct {
    const char* name;
    int infantry, artillery;  // before
    std::vector<int> clicks;  // buttons clicked
    int answer;
    std::vector<int> checkedAtStart;
    int keptInfantry, keptArtillery;
  } cases[] = {
      {"unchanged", kAutoFireFull, kAutoFireShort, {}, wxID_OK, {103, 104}, kAutoFireFull, kAutoFireShort},
      {"changed", kAutoFireFull, kAutoFireShort, {102, 106}, wxID_OK, {103, 104}, kAutoFireHalf, kAutoFireFull},
      {"cancelled", kAutoFireFull, kAutoFireShort, {102, 106}, wxID_CANCEL, {103, 104}, kAutoFireFull, kAutoFireShort},
      {"no button", 7, kAutoFireHalf, {}, wxID_OK, {105}, 7, kAutoFireHalf},
      {"no button picked", 7, kAutoFireHalf, {101}, wxID_OK, {105}, kAutoFireShort, kAutoFireHalf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.SetAutoDefensiveFireLevel(phasing, false, c.infantry);
    game.SetAutoDefensiveFireLevel(phasing, true, c.artillery);
    game.SetAutoDefensiveFireLevel(other_, false, kAutoFireHalf);
    game.SetAutoDefensiveFireLevel(other_, true, kAutoFireHalf);
    frame_->SetModified(false);
    std::vector<int> checked;
    DialogWatcher<ADFDialog> watcher([&](ADFDialog& dialog, int tick) {
      const int clicked = tick / kPaintTicks - 1;
      if (tick % kPaintTicks != 0 || clicked < 0) return false;
      if (clicked == 0) {
        for (int id = ADFDialog::kFirstButton; id < ADFDialog::kFirstButton + 6; ++id) {
          if (dynamic_cast<wxRadioButton*>(dialog.FindWindow(id))->GetValue()) checked.push_back(id);
        }
      }
      if (clicked < static_cast<int>(c.clicks.size())) {
        Click(*dialog.FindWindow(c.clicks[clicked]));
        return false;
      }
      if (c.clicks.size() == 2 && c.answer == wxID_OK) SaveScreenPicture(dialog, "auto-defensive-fire-dialog");
      Click(*dialog.FindWindow(c.answer));
      return true;
    });
    SendCommand(kCmdAutoDefensiveFire);
    ASSERT_TRUE(watcher.Saw());
    EXPECT_FALSE(watcher.forced);
    EXPECT_EQ(checked, c.checkedAtStart);
    EXPECT_EQ(game.AutoDefensiveFireLevel(phasing, false), c.keptInfantry);
    EXPECT_EQ(game.AutoDefensiveFireLevel(phasing, true), c.keptArtillery);
    EXPECT_EQ(game.AutoDefensiveFireLevel(other_, false), kAutoFireHalf);
    EXPECT_EQ(game.AutoDefensiveFireLevel(other_, true), kAutoFireHalf);
    EXPECT_EQ(frame_->IsModified(), c.answer == wxID_OK);
  }
}

// Alt+F opens the values from the keyboard.
TEST_F(SideControlWindowTest, AltFOpensTheAutoDefensiveFireValues) {
  OpenDemo();
  ModalAnswerer<ADFDialog> answer(wxID_CANCEL, AnswerAt::FirstTick);
  PressKey('F', wxMOD_ALT);
  EXPECT_TRUE(PumpUntil([&] { return answer.Count() == 1; }));
}

}  // namespace
