#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/msgdlg.h>  // before the generic box, which builds on it
#include <wx/generic/msgdlgg.h>
#include <wx/uiaction.h>

#include "common/xmfc/QuestionChooser.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/UnitFinder.h"

namespace {

// Shows an OK-or-Cancel question in a box the toolkit draws itself, saves its picture and
// answers Cancel; it keeps the question. Other questions are answered Cancel unseen.
class PicturedQuestion : public QuestionChooser {
public:
  explicit PicturedQuestion(std::string pictureName)
      : pictureName_(std::move(pictureName)), previous_(InstallQuestionChooser(this)) {}
  ~PicturedQuestion() override { InstallQuestionChooser(previous_); }

  QuestionAnswer Ask(wxWindow*, const std::string&, const std::string&) override { return QuestionAnswer::Cancel; }
  bool AskOkCancel(wxWindow* parent, const std::string& question, const std::string& title) override {
    wxGenericMessageDialog box(parent, question, title, wxOK | wxCANCEL);
    DialogWatcher<wxGenericMessageDialog> watcher([this](wxGenericMessageDialog& shown, int tick) {
      if (tick < 5) return false;
      SaveScreenPicture(shown, pictureName_);
      shown.EndModal(wxID_CANCEL);
      return true;
    });
    box.ShowModal();
    text = question;
    caption = title;
    return false;
  }

  std::string text;
  std::string caption;

private:
  std::string pictureName_;
  QuestionChooser* previous_;
};

// Orders on the Veldmark demo as the player gives them: keys and clicks through the
// display server, so that the accelerators and the modifier keys are the real ones.
class UnitsMenuWindowTest : public MainWindowFixture {
protected:
  Control& Game() { return frame_->Game(); }
  MapView& View() { return frame_->View(); }

  // Opens the scenario; the clicks' path searches run without a time limit.
  void OpenDemo() {
    Open("Veldmark.scn");
    frame_->Moves().SetPathTimeLimit(0);
  }

  bool FindUnitWithRoomAbove(HexCoor& found) { return ::FindUnitWithRoomAbove(Game(), found); }

  // Makes the hex current and selects its top unit, as a click on the map and on the panel do.
  // Selects the top unit of a stack with an open hex above it; that unit, or null when no
  // stack has room above.
  const Item* SelectUnitWithRoomAbove(HexCoor& start) {
    if (!FindUnitWithRoomAbove(start)) return nullptr;
    SelectTopUnitAt(start);
    return Game().unitStacks.At(start.x, start.y).Head()->value.item;
  }

  void SelectTopUnitAt(HexCoor hex) {
    frame_->GoToHex(hex.x, hex.y, 1);
    SendMouse(wxEVT_LEFT_DOWN, hex.x, hex.y);
    SendMouse(wxEVT_LEFT_UP, hex.x, hex.y);
    frame_->Panel().SelectUnit(0);
    PumpMessages();
  }

  HexCoor UnitHex(const Item* item) { return ::UnitHex(Game(), item); }

  void ClickHex(HexCoor hex, wxMouseButton button, int modifiers = 0) {
    frame_->Raise();
    PumpMessages();
    wxUIActionSimulator input;
    input.MouseMove(View().ClientToScreen(PointOf(hex.x, hex.y)));
    PumpMessages();
    if (modifiers & wxMOD_ALT) input.KeyDown(WXK_ALT);
    input.MouseClick(button);
    if (modifiers & wxMOD_ALT) input.KeyUp(WXK_ALT);
  }

  // Moves a non-leader of the other side into the hex the units of `hex` face, facing
  // them; the hex it went to, or (-1, -1) when that hex is taken or off the map.
  HexCoor PlaceEnemyInFront(HexCoor hex) {
    Control& game = Game();
    HexCoor front;
    if (!game.grid.Neighbor(game.unitStacks.At(hex.x, hex.y).Head()->value.FacingDirection(), hex.x, hex.y, front) ||
        !game.unitStacks.At(front.x, front.y).IsEmpty()) {
      return {-1, -1};
    }
    const int enemy = 1 - game.turnState.side;
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        UnitStack& stack = game.unitStacks[x][y];
        if (stack.IsEmpty() || game.HexSide(x, y, 0) != enemy || stack.Head()->value.IsLeader()) continue;
        MapUnit moved = stack.Head()->value;
        moved.facing = DirectionSet(HexDirection::Down.Value());
        stack.Remove(stack.Head());
        game.unitStacks[front.x][front.y].Append(moved);
        return front;
      }
    }
    return {-1, -1};
  }

  // An enemy unit comes next to firers of the phasing side, in front of them, and their
  // side's Offensive Fire Phase begins with the firers selected and the mouse in fire mode.
  // The enemy's hex, or (-1, -1) when there is no such place.
  HexCoor ReadyToFireAtEnemyInFront() {
    OpenDemo();
    HexCoor start;
    if (!FindUnitWithRoomAbove(start)) return {-1, -1};
    const HexCoor target = PlaceEnemyInFront(start);
    Game().turnState.phase = kOffensiveFirePhase;
    SelectTopUnitAt(start);
    frame_->SetMouseMode(false);
    return target;
  }

  bool Picture(const std::string& name) {
    frame_->Raise();
    PumpMessages();
    return SaveScreenPicture(*frame_, name).IsOk();
  }
};

TEST_F(UnitsMenuWindowTest, CtrlCChangesTheFormation) {
  OpenDemo();
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(start));
  SelectTopUnitAt(start);
  const std::uint32_t formation = Game().unitStacks.At(start.x, start.y).Head()->value.state;
  ASSERT_EQ(frame_->Panel().SelectedRows(), std::vector<int>{0});
  PressKey('c', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return Game().unitStacks.At(start.x, start.y).Head()->value.state != formation; }))
      << "Ctrl+C did not change the formation: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(frame_->Panel().SelectedRows(), std::vector<int>{0}) << "the unit stays selected";
  EXPECT_TRUE(Picture("units-formation-changed"));
}

TEST_F(UnitsMenuWindowTest, KeypadEightMovesUpAndCtrlUTakesItBack) {
  OpenDemo();
  HexCoor start;
  const Item* infantry = SelectUnitWithRoomAbove(start);
  ASSERT_NE(infantry, nullptr);
  const HexCoor up(start.x, start.y - 1);
  PressKey(WXK_NUMPAD8);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(infantry) == up; }))
      << "keypad 8 did not move the unit up: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(View().CurrentHex(), up) << "the units' new hex becomes current";
  EXPECT_EQ(frame_->Panel().SelectedCount(), 1) << "and they stay selected";
  EXPECT_TRUE(Picture("units-keypad-move-up"));

  PressKey('u', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(infantry) == start; })) << "Ctrl+U did not take the move back";
  EXPECT_TRUE(Picture("units-move-undone"));
}

// A unit of the phasing side on top of its stack, and an empty hex two hexes away it can
// reach this turn.
bool FindReachableHexTwoAway(Control& game, HexCoor& from, HexCoor& to) {
  for (int x = 1; x < game.grid.Width() - 1; ++x) {
    for (int y = 1; y < game.grid.Height() - 1; ++y) {
      const UnitStack& stack = game.unitStacks.At(x, y);
      if (stack.IsEmpty() || game.HexSide(x, y, 0) != game.turnState.side || stack.Head()->value.IsLeader()) continue;
      LinkedList<AreaRecord> area;
      game.ReachableArea(x, y, stack.Head()->value, area);
      for (const AreaRecord& record : area) {
        if (HexDistance(x, y, record.hex.x, record.hex.y) != 2 || record.parent == nullptr) continue;
        if (!game.unitStacks.At(record.hex.x, record.hex.y).IsEmpty()) continue;
        if (!game.unitStacks.At(record.parent->hex.x, record.parent->hex.y).IsEmpty()) continue;
        from = {x, y};
        to = record.hex;
        return true;
      }
    }
  }
  return false;
}

TEST_F(UnitsMenuWindowTest, ARightClickTwoHexesAwayWalksThePath) {
  OpenDemo();
  HexCoor start;
  HexCoor target;
  ASSERT_TRUE(FindReachableHexTwoAway(Game(), start, target));
  SelectTopUnitAt(start);
  const Item* unit = Game().unitStacks.At(start.x, start.y).Head()->value.item;
  ClickHex(target, wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(unit) == target; }))
      << "the right click did not walk the path: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(View().CurrentHex(), target);
  EXPECT_TRUE(Picture("units-path-walked"));

  PressKey('u', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(unit) == start; })) << "Ctrl+U did not take the walk back";
  EXPECT_TRUE(Picture("units-path-undone"));
}

// An accelerator matches its modifiers exactly: the keypad's moves need their own Alt
// entries, or Alt with a keypad key would do nothing.
TEST_F(UnitsMenuWindowTest, AltWithKeypadEightMovesTheStackAsAColumn) {
  OpenDemo();
  HexCoor start;
  const Item* infantry = SelectUnitWithRoomAbove(start);
  ASSERT_NE(infantry, nullptr);
  const HexCoor up(start.x, start.y - 1);
  PressKey(WXK_NUMPAD8, wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(infantry) == up; }))
      << "Alt+keypad 8 did not move the column: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(View().CurrentHex(), up) << "an automatic column step makes the new hex current";
  EXPECT_TRUE(Picture("units-keypad-column-moved"));
}

TEST_F(UnitsMenuWindowTest, AltRightClickMovesTheStackAsAColumn) {
  OpenDemo();
  HexCoor start;
  const Item* infantry = SelectUnitWithRoomAbove(start);
  ASSERT_NE(infantry, nullptr);
  const HexCoor up(start.x, start.y - 1);
  ClickHex(up, wxMOUSE_BTN_RIGHT, wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(infantry) == up; }))
      << "Alt+right click did not move the column: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_TRUE(Picture("units-column-moved"));
}

// In fire mode a right click at a hex with one enemy unit fires at it and shows the report.
TEST_F(UnitsMenuWindowTest, AClickInFireModeShowsTheFireReport) {
  const HexCoor target = ReadyToFireAtEnemyInFront();
  ASSERT_TRUE(target.IsSet());
  Game().onMapResults = false;

  std::string title;
  DialogWatcher<ReportDialog> watcher([&](ReportDialog& report, int tick) {
    if (tick < 5 || !report.IsModal()) return false;
    if (title.empty()) {
      title = report.GetTitle().ToStdString();
      SaveScreenPicture(report, "units-fire-report");
    }
    report.EndModal(wxID_OK);
    // An opportunity fire the fire draws shows its own report after this one.
    return false;
  });
  ClickHex(target, wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return !title.empty(); }))
      << "no report: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(title, "Fire Report");
  EXPECT_TRUE(Picture("units-after-fire"));
}

// In fire mode Alt with a right click asks the computer which unit would fire at the hex:
// the nearest able unit becomes current and selected, and its fire is offered.
TEST_F(UnitsMenuWindowTest, AltRightClickInFireModeOffersTheComputersFire) {
  const HexCoor target = ReadyToFireAtEnemyInFront();
  ASSERT_TRUE(target.IsSet());
  Control& game = Game();
  frame_->Panel().DeselectAll();
  PicturedQuestion question("units-auto-fire-box");
  ClickHex(target, wxMOUSE_BTN_RIGHT, wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&] { return !question.caption.empty(); }))
      << "no question: " << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(View().TargetHex(), target);
  EXPECT_EQ(question.caption, "Auto Fire");
  const HexCoor firing = View().CurrentHex();
  EXPECT_EQ(HexDistance(firing.x, firing.y, target.x, target.y), 1) << "the nearest unit fires";
  const std::vector<int> rows = frame_->Panel().SelectedRows();
  ASSERT_EQ(rows.size(), 1u);
  const MapUnit& unit = game.unitStacks.At(firing.x, firing.y).At(rows[0] + 1)->value;
  EXPECT_EQ(question.text,
            "Auto-fire from " + unit.DisplayName().str() + HexLocationText(firing.x, firing.y).str() + "\n");
  EXPECT_FALSE(unit.Has(kFired)) << "Cancel fires nothing";
  EXPECT_TRUE(Picture("units-auto-fire-offered"));
}

TEST_F(UnitsMenuWindowTest, AltRightClickAtAHexNoUnitCanFireAtSaysSo) {
  OpenDemo();
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(start));
  Game().turnState.phase = kOffensiveFirePhase;
  SelectTopUnitAt(start);
  frame_->SetMouseMode(false);
  PicturedQuestion question("units-auto-fire-unexpected");
  // The side's own hex.
  ClickHex(start, wxMOUSE_BTN_RIGHT, wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&] {
    return frame_->GetStatusBar()->GetStatusText().ToStdString() == "No units can fire on specified hex";
  })) << frame_->GetStatusBar()->GetStatusText().ToStdString();
  EXPECT_EQ(View().TargetHex(), start);
  EXPECT_TRUE(question.caption.empty());
  EXPECT_TRUE(Picture("units-auto-fire-refused"));
}

}  // namespace
