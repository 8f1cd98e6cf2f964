#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "kvb/kvb/dialogs/ArtDialog.h"
#include "kvb/kvb/dialogs/ArtList.h"
#include "kvb/kvb/dialogs/TargetDialog.h"
#include "kvb/kvb/dialogs/TargetList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/FireLayout.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/widgets/IconListChecks.h"

namespace {

// The Veldmark demo with a small fight laid out on open ground: a unit of the first side
// facing Up at the firer hex, and units of the second side two hexes above it, facing away.
class FireDialogsWindowTest : public MainWindowFixture {
protected:
  Control& Game() { return frame_->Game(); }

  template <class Accept>
  const MapUnit* FindUnit(int side, Accept accept) {
    return FindSideUnit(Game(), side, accept);
  }

  bool FindOpenGround() {
    const std::optional<FireGround> ground = FindFireGround(Game());
    if (!ground) return false;
    firer_ = ground->firer;
    target_ = ground->target;
    return true;
  }

  // The fight laid out in the second fire phase with results on the map, the spotting up to date.
  void LayOut(const MapUnit& firer, const std::vector<const MapUnit*>& targets) {
    MapUnit placed = firer;
    placed.facing = DirectionSet(HexDirection::Up.Value());
    placed.state = 0;
    placed.movementUsed = 0;
    Game().unitStacks[firer_.x][firer_.y].Append(placed);
    for (const MapUnit* target : targets) {
      MapUnit enemy = *target;
      enemy.facing = DirectionSet(HexDirection::Up.Value());
      Game().unitStacks[target_.x][target_.y].Append(enemy);
    }
    Game().turnState.side = 0;
    Game().turnState.phase = kOffensiveFirePhase;
    Game().onMapResults = true;
    Game().RecomputeSpotting();
    frame_->View().Refresh();
  }

  // Clicks the middle of a window, or of a row of an icon list.
  static void Click(wxWindow& window, bool twice = false) {
    wxUIActionSimulator pointer;
    pointer.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    twice ? pointer.MouseDblClick() : pointer.MouseClick();
  }
  // Scrolls the row into view first: the lists show a few rows of full-size icons.
  static void ClickRow(IconList& list, int row, bool twice = false) {
    list.ScrollToRow(row);
    PumpMessages();
    const int shownRow = row - static_cast<int>(list.GetVisibleRowsBegin());
    wxUIActionSimulator pointer;
    pointer.MouseMove(list.ClientToScreen(wxPoint(100, shownRow * list.RowHeight() + list.RowHeight() / 2)));
    twice ? pointer.MouseDblClick() : pointer.MouseClick();
  }

  void FireAtTarget() {
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.m_x = PointOf(target_.x, target_.y).x;
    click.m_y = PointOf(target_.x, target_.y).y;
    frame_->View().ProcessWindowEvent(click);
  }

  void PressCtrlA() { PressKey('a', wxMOD_CONTROL); }

  HexCoor firer_;
  HexCoor target_;
};

// The counter icon of the unit in the lists once it is laid out facing Up.
int IconFacingUp(const MapUnit& unit) {
  MapUnit placed = unit;
  placed.facing = DirectionSet(HexDirection::Up.Value());
  return IconListIcon(placed, IconListUnitStyle());
}

// Three units of the second side with icons of their own in the target hex: the dialog
// opens with whole rows for all three, each with its own icon; Cancel calls the fire off,
// and a double click on a row fires at that unit at once.
TEST_F(FireDialogsWindowTest, TheTargetDialogListsTheStackAndFiresAtTheChosenUnit) {
  Open("Veldmark.scn");
  ASSERT_TRUE(FindOpenGround());
  const MapUnit* bows = FindUnit(0, [&](const MapUnit& u) { return !u.item->IsGun() && Game().HasRangedLoad(u); });
  std::vector<const MapUnit*> enemies;
  for (int i = 0; i < 3; ++i) {
    const MapUnit* enemy = FindUnit(1, [&](const MapUnit& u) {
      return !u.item->IsGun() && std::none_of(enemies.begin(), enemies.end(), [&](const MapUnit* e) {
               return IconFacingUp(*e) == IconFacingUp(u);
             });
    });
    ASSERT_NE(enemy, nullptr) << "the demo's second side has three kinds of icons";
    enemies.push_back(enemy);
  }
  ASSERT_NE(bows, nullptr);
  LayOut(*bows, enemies);
  frame_->SetCurrentHexSelect(firer_.x, firer_.y, {0});
  frame_->SetMouseMode(false);
  int position = 1;
  ASSERT_TRUE(Game().CanFire(firer_.x, firer_.y, target_.x, target_.y, &position, 1, true))
      << Game().fireRefusal.c_str();

  std::vector<std::string> rows;
  DialogWatcher<TargetDialog> cancelling([&](TargetDialog& dialog, int tick) {
    if (tick < 5) return false;
    for (int row = 0; row < dialog.List().RowCount(); ++row) rows.push_back(dialog.List().RowText(row));
    EXPECT_EQ(dialog.GetTitle(), "Target Dialog");
    EXPECT_EQ(dialog.List().GetSelection(), 0) << "the first row comes selected";
    EXPECT_TRUE(ShowsWholeRows(dialog.List()));
    const wxImage picture = SaveScreenPicture(dialog, "target-dialog-three-units");
    for (int row = 0; row < 3; ++row) {
      EXPECT_FALSE(SamePixels(RowIcon(picture, dialog, dialog.List(), row),
                              RowIcon(picture, dialog, dialog.List(), (row + 1) % 3)))
          << "rows " << row << " and " << (row + 1) % 3 << " show the same icon";
    }
    Click(*dialog.FindWindow(wxID_CANCEL));
    return true;
  });
  FireAtTarget();
  ASSERT_TRUE(cancelling.Saw());
  EXPECT_FALSE(cancelling.forced);
  const std::vector<std::string> expected{enemies[0]->item->Name().str(), enemies[1]->item->Name().str(),
                                          enemies[2]->item->Name().str()};
  EXPECT_EQ(rows, expected);
  EXPECT_FALSE(Game().unitStacks[firer_.x][firer_.y].At(1)->value.Has(kFired)) << "Cancel calls the fire off";

  DialogWatcher<TargetDialog> choosing([&](TargetDialog& dialog, int tick) {
    if (tick < 5) return false;
    ClickRow(dialog.List(), 1, true);
    return true;
  });
  FireAtTarget();
  ASSERT_TRUE(choosing.Saw());
  EXPECT_FALSE(choosing.forced);
  EXPECT_TRUE(Game().unitStacks[firer_.x][firer_.y].At(1)->value.Has(kFired));
  EXPECT_EQ(Game().currentTargetUnit.item, enemies[1]->item) << "the fire aims at the second row's unit";
  EXPECT_TRUE(SaveScreenPicture(*frame_, "target-dialog-fired-at-second-unit").IsOk());
}

// Ctrl+A lists every gun of the first side able to fire, greying those without a spotted
// enemy in reach; a right click fires the selected gun, which leaves the list.
TEST_F(FireDialogsWindowTest, CtrlAListsTheGunsAndAGunFiredFromTheListLeavesIt) {
  Open("Veldmark.scn");
  ASSERT_TRUE(FindOpenGround());
  const MapUnit* springalds = FindUnit(0, [](const MapUnit& u) { return u.item->Name() == "Carrow Springalds"; });
  const MapUnit* foot = FindUnit(1, [&](const MapUnit& u) { return !u.item->IsGun() && !Game().HasRangedLoad(u); });
  ASSERT_NE(springalds, nullptr);
  ASSERT_NE(foot, nullptr);
  LayOut(*springalds, {foot});

  PressCtrlA();
  ArtDialog& dialog = *frame_->Artillery();
  ASSERT_TRUE(PumpUntil([&] { return dialog.IsShown(); })) << "Ctrl+A did not open the artillery dialog";
  ArtList& list = dialog.List();
  const std::string laidOut = "Carrow Springalds" + std::string(HexLocationText(firer_.x, firer_.y).c_str());
  int gunRow = -1;
  int greyed = 0;
  for (int row = 0; row < list.RowCount(); ++row) {
    if (list.RowText(row) == laidOut) gunRow = row;
    greyed += list.IsGreyed(row);
  }
  ASSERT_GE(gunRow, 0) << "the laid-out springalds are listed";
  EXPECT_FALSE(list.IsGreyed(gunRow)) << "the enemy stands in its reach";
  EXPECT_GE(greyed, 1) << "the demo's own guns have no enemy in reach";
  EXPECT_EQ(list.GetSelection(), 0);
  EXPECT_TRUE(ShowsWholeRows(list));
  EXPECT_FALSE(frame_->IsMoveMode()) << "the dialog puts the map in fire mode";
  EXPECT_TRUE(SaveScreenPicture(dialog, "artillery-dialog-guns-greyed-without-target").IsOk());

  const int rowsBefore = list.RowCount();
  ClickRow(list, gunRow);
  ASSERT_TRUE(PumpUntil([&] { return list.GetSelection() == gunRow; }));
  frame_->GoToHex(firer_.x, firer_.y, 1);
  EXPECT_TRUE(SaveScreenPicture(*frame_, "artillery-dialog-fire-targets").IsOk());

  FireAtTarget();
  ASSERT_TRUE(PumpUntil([&] { return list.RowCount() == rowsBefore - 1; })) << "the gun that fired stays listed";
  for (int row = 0; row < list.RowCount(); ++row) EXPECT_NE(list.RowText(row), laidOut);
  EXPECT_TRUE(Game().unitStacks[firer_.x][firer_.y].At(1)->value.Has(kFired));
  if (list.RowCount() > 0) {
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(list.GetSelection(), std::min(gunRow, list.RowCount() - 1)) << "the next row takes the fired one's place";
  }
  EXPECT_TRUE(SaveScreenPicture(dialog, "artillery-dialog-after-fire").IsOk());

  Click(*dialog.FindWindow(wxID_OK));
  ASSERT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
  EXPECT_TRUE(frame_->IsMoveMode()) << "leaving the dialog restores the mouse mode";
}

}  // namespace
