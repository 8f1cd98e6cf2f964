/*
 * Sends the menu commands that open lists and reports on the game, and checks what they show
 * against the game's own data. A modal dialog holds up SendCommand until it closes, so a
 * DialogWatcher has to be in place before the command; it then works on the dialog from its ticks.
 * WithDialog wraps that order for most of the tests. Choosing a row often has to move the map too,
 * which ExpectMapAt checks. Some tests change the game first, so that a list has something to
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/listbox.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/info/CasualtyDialog.h"
#include "kvb/kvb/info/PlaceListDialog.h"
#include "kvb/kvb/info/StrengthDialog.h"
#include "kvb/kvb/info/StrengthLines.h"
#include "kvb/kvb/info/VictoryDialog.h"
#include "kvb/kvb/info/WeatherForecast.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/reinf/ArrivedDialog.h"
#include "kvb/kvb/reinf/CounterList.h"
#include "kvb/kvb/reinf/ItemScheduleDialog.h"
#include "kvb/kvb/reinf/ScheduleDialog.h"
#include "kvb/kvb/reinf/UnitListDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/ListRowChoice.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/widgets/IconListChecks.h"

namespace {

// The texts as the list holds them, in its order, so that a whole list can be compared in one
// check.
std::vector<std::string> Rows(const wxListBox& list) {
  std::vector<std::string> rows;
  for (unsigned row = 0; row < list.GetCount(); ++row) rows.push_back(list.GetString(row).ToStdString());
  return rows;
}

class InfoMenuWindowTest : public MainWindowFixture {
protected:
  // Runs before each test, so the test bodies start with the demo already open.
  void SetUp() override { Open("Veldmark.scn"); }

  // The view shows the hex, and it is the current hex of the view and the panel.
  void ExpectMapAt(HexCoor hex, const std::string& what) {
    EXPECT_EQ(frame_->View().CurrentHex(), hex) << what;
    EXPECT_EQ(PanelHex(), hex) << what;
    const wxPoint shown = PointOf(hex.x, hex.y);
    // The current hex could be right while the map has not scrolled to it, so its point must also
    // lie inside the view's client area.
    EXPECT_TRUE(wxRect(frame_->View().GetClientSize()).Contains(shown)) << what << ": the hex is in view";
  }

  // The frame once the closed dialog's place and the scrolled map are painted again.
  void SaveMapPicture(const std::string& name) {
    // The condition is never true on purpose: the wait lasts its full 500 milliseconds and handles
    // messages on each pass.
    WaitUntil([] {
      PumpMessages();
      return false;
    }, std::chrono::milliseconds(500));
    SaveScreenPicture(*frame_, name);
  }

  // Runs the command; while its dialog is open the step sees it (after it has been painted)
  // and ends it with the result.
  template <class Dialog>
  void WithDialog(int command, const std::function<void(Dialog&)>& step, int result = wxID_OK) {
    // Set by the watcher. Without it a command that opened no dialog would pass, as the checks
    // inside the step would never run.
    bool seen = false;
    DialogWatcher<Dialog> watcher([&](Dialog& dialog, int tick) {
      // Lets the first ticks go by, so that the dialog is painted before the step takes a picture
      // of it. False keeps the watcher waiting.
      if (tick < 20) return false;
      seen = true;
      // An ASSERT that fails inside the step leaves only the step, so the dialog is still closed
      // below and the command can return.
      step(dialog);
      // The step may have closed the dialog by itself; EndModal is only valid while the dialog is
      // modal.
      if (dialog.IsModal()) dialog.EndModal(result);
      return true;
    });
    // Returns after the dialog has ended, so the step and the variables it captures by reference
    // are still alive whenever the watcher calls it.
    SendCommand(command);
    EXPECT_TRUE(seen) << "command " << command << " showed no dialog";
    EXPECT_FALSE(watcher.forced);
  }
};

// Each place list opens with the game's places; choosing a line (the first, then the last)
// moves the map there and the list stays open.
TEST_F(InfoMenuWindowTest, EachPlaceListJumpsTheMapToTheChosenPlace) {
  const struct {
    int command;
    const char* name;
  } lists[] = {
      {kCmdObjectivesList, "objectives"}, {kCmdSupplySourcesList, "supply-sources"}, {kCmdLocations, "locations"}};
  for (const auto& list : lists) {
    WithDialog<PlaceListDialog>(list.command, [&](PlaceListDialog& dialog) {
      const int rows = static_cast<int>(dialog.List().GetCount());
      // With fewer than two rows the first and the last would be the same, and the second jump
      // would prove nothing.
      ASSERT_GE(rows, 2) << list.name;
      for (const int row : {0, rows - 1}) {
        ChooseRow(dialog.List(), row);
        EXPECT_TRUE(dialog.IsShown()) << list.name;
        // The hex is read after the row has been chosen, so it is the one belonging to that row.
        ExpectMapAt(dialog.SelectedHex(), list.name);
      }
      SaveScreenPicture(dialog, std::string("info-") + list.name + "-veldmark");
    });
    SaveMapPicture(std::string("info-") + list.name + "-jumped");
  }
}

TEST_F(InfoMenuWindowTest, TheListsShowTheGamesPlaces) {
  WithDialog<PlaceListDialog>(kCmdObjectivesList, [&](PlaceListDialog& dialog) {
    const std::vector<PlaceLine> lines = ObjectiveLines(frame_->Game());
    // Checked before any row is compared, so that row n of the list and lines[n] speak of the same
    // place.
    ASSERT_EQ(dialog.List().GetCount(), lines.size());
    // The game's line keeps its tabs, while the list holds spaces in their stead, with tab stops
    // every 8 characters.
    EXPECT_EQ(Rows(dialog.List()).front(), ExpandTabs(lines.front().text, 8));
    ChooseRow(dialog.List(), 1);
    EXPECT_EQ(dialog.SelectedHex(), lines[1].hex);
  });
  WithDialog<PlaceListDialog>(kCmdSupplySourcesList, [&](PlaceListDialog& dialog) {
    // The spaces count in this comparison. They fit tab stops every 8 characters: the 17
    // characters of the first name are filled up to 24, the 14 of the second to 16.
    EXPECT_EQ(Rows(dialog.List()), (std::vector<std::string>{"Crown of Ferrowen       ( 0, 21)", "Marcher League  (59, 19)"}));
  });
}

// The labels show while the locations are listed; afterwards the setting rules again.
TEST_F(InfoMenuWindowTest, TheLocationsShowTheMapLabelsWhileOpen) {
  MapView& view = frame_->View();
  for (const bool setting : {false, true}) {
    SetOption("labels", setting ? 1 : 0);
    // The view starts out opposite to the setting. If closing the dialog merely put back what the
    // view had before, the check at the end would fail: with the setting off, the labels start on
    // and must end off.
    view.SetLabels(!setting);
    WithDialog<PlaceListDialog>(kCmdLocations, [&](PlaceListDialog& dialog) {
      EXPECT_TRUE(view.showLabels);
      EXPECT_EQ(Rows(dialog.List()).front(), "Wendmoor (20, 10)");
    });
    EXPECT_EQ(view.showLabels, setting);
  }
}

// A casualty's hex shows its kind in capitals; choosing in one side's list clears the other's.
TEST_F(InfoMenuWindowTest, LeaderCasualtiesJumpAndNameTheirKindOnTheMap) {
  Control& game = frame_->Game();
  // The value after the hex is the kind of loss: the 0 here shows as KILLED on the map, the 2 of
  // the next unit as CAPTURED. The two units belong to different sides, which puts one row in each
  // list.
  game.withdrawnUnits.Append(WithdrawnUnit(game.unitStacks[14][20].Head()->value, {14, 20}, 0, false));
  game.withdrawnUnits.Append(WithdrawnUnit(game.unitStacks[42][19].Head()->value, {42, 19}, 2, false));
  WithDialog<CasualtyDialog>(kCmdLeaderCasualties, [&](CasualtyDialog& dialog) {
    ASSERT_EQ(dialog.List(0).GetCount(), 1u);
    ASSERT_EQ(dialog.List(1).GetCount(), 1u);
    ChooseRow(dialog.List(0), 0);
    ExpectMapAt({14, 20}, "killed");
    EXPECT_STREQ(frame_->View().hexText.c_str(), "KILLED");
    ChooseRow(dialog.List(1), 0);
    ExpectMapAt({42, 19}, "captured");
    EXPECT_STREQ(frame_->View().hexText.c_str(), "CAPTURED");
    // The text must also have moved to the second leader's hex, not just changed its wording.
    EXPECT_EQ(frame_->View().hexTextHex, HexCoor(42, 19));
    EXPECT_EQ(dialog.List(0).GetSelection(), wxNOT_FOUND) << "the other list lost its selection";
    SaveScreenPicture(dialog, "info-casualties-veldmark");
  });
  SaveMapPicture("info-casualties-jumped");
}

// The leader fields and their layout come with the rule "Victory Points for Leader
// Casualties" (bit 0x2), whatever the game was opened with.
TEST_F(InfoMenuWindowTest, VictoryAndStrengthReports) {
  Control& game = frame_->Game();
  for (const bool leaderRule : {false, true}) {
    game.ruleFlags.Set(OptionalRule::VictoryPointsForLeaderCasualties, leaderRule);
    // Made after the rule has been set, so that the expected report and the dialog are based on
    // the same rules.
    const VictoryReport expected = MakeVictoryReport(game);
    WithDialog<VictoryDialog>(kCmdVictory, [&](VictoryDialog& dialog) {
      EXPECT_EQ(dialog.GetName(), leaderRule ? "VictoryLeader" : "VictoryDialog");
      EXPECT_EQ(dialog.FieldText(VictoryDialog::kFirstSide), wxString(expected.firstSideName));
      EXPECT_EQ(dialog.FieldText(VictoryDialog::kTotalPoints), std::to_string(expected.totalPoints));
      EXPECT_EQ(dialog.FieldText(VictoryDialog::kResult), wxString(expected.result));
      EXPECT_EQ(dialog.FieldText(VictoryDialog::kFirstThreshold), "-60");
      EXPECT_EQ(dialog.FieldText(107), leaderRule ? "0" : "") << "the leader fields go with their rule";
      SaveScreenPicture(dialog, leaderRule ? "info-victory-leader-veldmark" : "info-victory-veldmark");
    });
  }
  const auto lines = StrengthLines(frame_->Game());
  WithDialog<StrengthDialog>(kCmdStrength, [&](StrengthDialog& dialog) {
    EXPECT_EQ(dialog.List(0).GetCount(), lines[0].size());
    EXPECT_EQ(dialog.List(1).GetCount(), lines[1].size());
    // Equal counts would also hold for two empty lists; this makes sure that there are lines to
    // compare.
    EXPECT_GT(dialog.List(0).GetCount(), 3u);
    SaveScreenPicture(dialog, "info-strength-veldmark");
  });
}

TEST_F(InfoMenuWindowTest, MusicNameAndWeatherForecastAreToldInABox) {
  // These two commands report through the message sink, which records them, so no dialog has to be
  // watched or closed.
  SendCommand(kCmdMusicName);
  SendCommand(kCmdWeatherForecast);
  const auto& messages = messages_.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].caption, "Background Music");
  EXPECT_EQ(messages[0].text, MusicNameText(frame_->Sounds().LastMusicTrack()));
  EXPECT_EQ(messages[1].caption, "Weather Forecast");
  EXPECT_EQ(messages[1].text, WeatherForecastText(frame_->Game()));
  // With 0 as its start, rfind can match only at the very beginning, so this tests that the text
  // starts with these words.
  EXPECT_EQ(messages[1].text.rfind("Current Weather: ", 0), 0u);
}

// Choosing a scheduled reinforcement points the map at its hex; a double click lists its units.
TEST_F(InfoMenuWindowTest, ScheduledReinforcementsJumpAndListTheirUnits) {
  const ReinforcementEntry& first = frame_->Game().reinforcements.Head()->value;
  std::vector<std::string> unitRows;
  // Set up before the schedule is opened, because the unit list comes up from inside it, while the
  // outer dialog's step is still running.
  DialogWatcher<UnitListDialog> units([&](UnitListDialog& dialog, int tick) {
    if (tick < 20) return false;
    // The rows are copied out here, since the dialog is gone by the time they are compared.
    for (int row = 0; row < dialog.List().RowCount(); ++row) unitRows.push_back(dialog.List().RowText(row));
    EXPECT_TRUE(ShowsWholeRows(dialog.List()));
    SaveScreenPicture(dialog, "units-scheduled-unit-list");
    dialog.EndModal(wxID_OK);
    return true;
  });
  WithDialog<ScheduleDialog>(kCmdScheduled, [&](ScheduleDialog& dialog) {
    ASSERT_EQ(dialog.List().GetCount(), 2u);
    ChooseRow(dialog.List(), 0);
    ExpectMapAt(first.group.hex, "scheduled");
    SaveScreenPicture(dialog, "units-scheduled-veldmark");
    // Opens the unit list on top of the schedule. The watcher above reads and closes it, and after
    // that WithDialog ends the schedule itself.
    ChooseRow(dialog.List(), 0, wxEVT_LISTBOX_DCLICK);
  });
  SaveMapPicture("units-scheduled-jumped");
  std::vector<std::string> names;
  for (const MapUnit& unit : first.group.units) names.push_back(unit.DisplayName().c_str());
  // Compares the order as well as the names: the list must follow the group's own order.
  EXPECT_EQ(unitRows, names);
}

// The scheduled reinforcements and the objectives open wide enough to show their lines
// whole, even when they were left narrower.
TEST_F(InfoMenuWindowTest, TheScheduledAndObjectiveListsShowTheirLinesWhole) {
  for (const auto& [command, name] :
       {std::pair{kCmdScheduled, "scheduled"}, std::pair{kCmdObjectivesList, "objectives"}}) {
    // The flag only words the message. What makes the second pass narrow is the first one, which
    // shrinks the dialog to its minimum size just before closing it.
    for (const bool leftNarrow : {false, true}) {
      WithDialog<ListDialog>(command, [&, name = name](ListDialog& dialog) {
        const wxListBox& list = dialog.List();
        ASSERT_GT(list.GetCount(), 0u) << name;
        int widest = 0;
        for (unsigned row = 0; row < list.GetCount(); ++row) {
          // Measured with the list's own font, so the result is the width in pixels that the
          // longest line takes on the screen.
          widest = std::max(widest, list.GetTextExtent(list.GetString(row)).x);
        }
        // The client width leaves out the borders and a scroll bar, so it is the room the text
        // really has.
        EXPECT_GE(list.GetClientSize().x, widest) << name << (leftNarrow ? ", left narrow" : "") << ": a line is cut";
        SaveScreenPicture(dialog, std::string("list-lines-whole-") + name);
        dialog.SetSize(dialog.GetMinSize());
      });
    }
  }
}

// Choosing a release highlights its organisation and points the map at it; Cancel takes
// the highlight away, OK keeps it. The withdrawals work alike.
TEST_F(InfoMenuWindowTest, ReleasesAndWithdrawalsHighlightTheirOrganisation) {
  MapView& view = frame_->View();
  for (const auto& [command, name] : {std::pair{kCmdReleases, "releases"}, {kCmdWithdrawals, "withdrawals"}}) {
    // OK comes first, so the Cancel pass starts with the highlight that OK has kept. Cancel must
    // end with no highlight at all, not with the earlier one.
    for (const int result : {wxID_OK, wxID_CANCEL}) {
      // Kept outside the step, because the dialog can no longer be asked once it has closed.
      const Item* chosen = nullptr;
      WithDialog<ItemScheduleDialog>(command, [&, name = name](ItemScheduleDialog& dialog) {
        ASSERT_EQ(dialog.List().GetCount(), 1u) << name;
        ChooseRow(dialog.List(), 0);
        chosen = dialog.SelectedItem();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(view.overlay.HighlightedItem(), chosen) << name;
        // The map goes to where the game finds the chosen organisation, not to a hex written in
        // the list.
        ExpectMapAt(frame_->Game().LocateOrganization(chosen), name);
      }, result);
      SaveMapPicture(std::string("units-") + name + (result == wxID_OK ? "-kept" : "-cancelled"));
      EXPECT_EQ(view.overlay.HighlightedItem(), result == wxID_OK ? chosen : nullptr) << name << " " << result;
    }
  }
}

// A double click places the arrived group on the map; after the last one the list closes.
TEST_F(InfoMenuWindowTest, AnArrivedGroupIsPlacedByDoubleClick) {
  Control& game = frame_->Game();
  // A copy, so its hex and units can still be read after the group has left the arrived list.
  UnitGroup group = game.reinforcements.Head()->value.group;
  game.ArrivedList(-1).Append(group);
  const int before = game.unitStacks[group.hex.x][group.hex.y].Count();
  // The list is cancelled after ten seconds when it does not close by itself.
  DialogWatcher<ArrivedDialog> watcher([&](ArrivedDialog& dialog, int tick) {
    // Acts on tick 20 alone and does not report itself finished afterwards: the dialog has to
    // close by its own doing, and the watcher stays to end it if it does not.
    if (tick != 20) return false;
    EXPECT_EQ(dialog.List().GetCount(), 1u);
    SaveScreenPicture(dialog, "units-arrived-veldmark");
    ChooseRow(dialog.List(), 0, wxEVT_LISTBOX_DCLICK);
    return false;
  });
  SendCommand(kCmdArrived);
  EXPECT_FALSE(watcher.forced) << "the list stayed open after its last group";
  EXPECT_TRUE(game.ArrivedList(-1).IsEmpty());
  // The hex may hold units already, so the count is taken against the one from before: 2 there and
  // 3 in the group must give 5.
  EXPECT_EQ(game.unitStacks[group.hex.x][group.hex.y].Count(), before + group.units.Count());
  ExpectMapAt(group.hex, "placed");
  SaveMapPicture("units-arrived-placed");
}

TEST_F(InfoMenuWindowTest, RemovedUnitsAreListed) {
  Control& game = frame_->Game();
  // A single unit is entered as removed, so the list must have exactly one row, with that unit's
  // display name.
  game.exitedUnits.Append(game.unitStacks[14][20].Head()->value);
  WithDialog<UnitListDialog>(kCmdRemovedUnits, [&](UnitListDialog& dialog) {
    ASSERT_EQ(dialog.List().RowCount(), 1);
    EXPECT_EQ(dialog.List().RowText(0), game.exitedUnits.Head()->value.DisplayName().c_str());
    SaveScreenPicture(dialog, "info-removed-units");
  });
}

}  // namespace
