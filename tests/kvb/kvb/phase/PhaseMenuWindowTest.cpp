// The Turn command through the window: Ctrl+N ends the phase and starts the next with its
// command report and phase box, the phase end saves, and the last phase ends the scenario
// with its message and victory screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/xdx/SplashSoLoud.h"
#include "common/xmfc/FileChooser.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/info/VictoryDialog.h"
#include "kvb/kvb/reinf/ArrivedDialog.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/kvb/ListRowChoice.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/phase/CancelledQuestions.h"
#include "tests/support/Screenshot.h"
#include "tools/playturns/PlayScript.h"
#include "tools/playturns/TurnPlayer.h"

namespace {

constexpr OptionalRules kSeparatePhases{OptionalRule::ManualDefensiveFire};

// Save As answers with one path, every time it asks.
class FixedFileChooser : public FileChooser {
public:
  explicit FixedFileChooser(std::filesystem::path path) : path_(std::move(path)) {}
  std::optional<CharString> Choose(wxWindow*, FileDialogMode, const XCData&) override {
    ++asked;
    return CharString(path_.string());
  }
  int asked = 0;

private:
  std::filesystem::path path_;
};

// The phase, side and turn a Ctrl+N moved to.
struct PhaseSeen {
  int phase;
  int side;
  int turn;
  friend bool operator==(const PhaseSeen&, const PhaseSeen&) = default;
};

class PhaseMenuWindowTest : public MainWindowFixture {
protected:
  PhaseMenuWindowTest() {
    std::filesystem::create_directory(home_ / "Saves");
    WriteRegistryDword("Options", "prompt", 0);  // the frame starts without asking for a file
    previousChooser_ = InstallFileChooser(&files_);
  }
  ~PhaseMenuWindowTest() override { InstallFileChooser(previousChooser_); }

  // Opens the scenario as a game of separate phases with the draws of a headless run: the
  // generators are seeded once the window stands, just before the scenario opens.
  void OpenInPhases(const char* scenario) {
    frame_ = new MainWindow("", LaunchMode::None, false, false, 0);
    ASSERT_TRUE(frame_->OnCreate());
    frame_->SetClientSize(wxSize(1200, 800));
    frame_->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame_->IsShown(); }));
    PumpMessages();
    ReseedRandom(7, Draw::General);
    FixWeekOfYear(1);
    ASSERT_TRUE(frame_->OpenScenario(scenario));
    ASSERT_EQ(phaseBoxes_.Count(), 1) << "the opening shows its phase box";
    frame_->Game().ruleFlags = kSeparatePhases;
    frame_->SetTurnMenuText();
  }

  // Ctrl+N as the player presses it; true once the game has moved on or the scenario ended.
  bool PressNext() {
    const TurnState before = frame_->Game().turnState;
    PressKey('n', wxMOD_CONTROL);
    return PumpUntil([&] {
      const TurnState& now = frame_->Game().turnState;
      return now.phase != before.phase || now.side != before.side || now.turn != before.turn ||
             frame_->IsCompleted();
    });
  }

  // Opens Veldmark in its Movement Phase with a group ready to arrive at the hex: a copy of
  // the phasing side's unit that stands second there.
  void OpenWithArrivalAt(HexCoor hex, UnitGroup& group) {
    OpenInPhases("Veldmark.scn");
    const Control& game = frame_->Game();
    ASSERT_EQ(game.turnState.phase, kMovementPhase);
    ASSERT_EQ(game.HexSide(hex.x, hex.y, 0), game.turnState.side);
    group.units.Append(game.unitStacks[hex.x][hex.y].At(1)->value);
    group.hex = hex;
  }

  PhaseSeen Seen() const {
    const TurnState& turn = frame_->Game().turnState;
    return {turn.phase, turn.side, turn.turn};
  }

  FixedFileChooser files_{home_ / "Saves" / "battle.btl"};
  ModalAnswerer<ReportDialog> reports_;
  ModalAnswerer<VictoryDialog> victoryReports_;
  // Arrived groups left unplaced are passed over, as the player's Cancel does.
  std::optional<ModalAnswerer<ArrivedDialog>> arrivals_{std::in_place, wxID_CANCEL, AnswerAt::FirstTick};

private:
  FileChooser* previousChooser_ = nullptr;
};

TEST_F(PhaseMenuWindowTest, CtrlNStepsThroughTheFourPhasesWithTheirBoxesReportsAndSaves) {
  OpenInPhases("TarrowFord.scn");
  phaseBoxes_.SetLook([](PhaseDialog& box, int number) {
    EXPECT_TRUE(box.HasPicture());
    SaveScreenshot(box, "phase_box_" + std::to_string(number));
  });
  const int boxesBefore = phaseBoxes_.Count();
  std::vector<PhaseSeen> seen;
  std::vector<bool> moveMode;
  for (int press = 0; press < 4; ++press) {
    ASSERT_TRUE(PressNext()) << "Ctrl+N " << press + 1 << " did not advance";
    ASSERT_TRUE(PumpUntil([&] { return phaseBoxes_.Count() == boxesBefore + press + 1; }));
    seen.push_back(Seen());
    moveMode.push_back(frame_->IsMoveMode());
    SaveScreenshot(*frame_, "phase_advance_" + std::to_string(press + 1));
  }
  // Side A moves first in Tarrow Ford: Side B fires back, then Side A fires and melees, then
  // Side B's player turn begins.
  const std::vector<PhaseSeen> expected = {{1, 1, 1}, {2, 0, 1}, {3, 0, 1}, {0, 1, 1}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(moveMode, (std::vector<bool>{false, false, true, true})) << "clicks fire in the fire phases";
  EXPECT_EQ(files_.asked, 1) << "the first phase end names the new battle's file, the later ones reuse it";
  EXPECT_TRUE(std::filesystem::exists(home_ / "Saves" / "battle.btl"));
  EXPECT_TRUE(frame_->IsModified()) << "the new phase's steps changed the battle after its save";
  EXPECT_FALSE(frame_->IsCompleted());
}

// The first side's command report at the start of its second player turn (a withdrawal notice
// in the small demo), shown or, when the computer plays that side with fog of war, kept from
// the player at this computer.
class FirstSideReportsTest : public PhaseMenuWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstSideReportsTest, ShowTheFirstSidesCommandReportOnlyWithoutFogOfWar) {
  const bool fogOfWar = GetParam();
  OpenInPhases("TarrowFord.scn");
  frame_->Game().SetAutomaticWithFow(0, fogOfWar);
  const wxString firstSideTitle = wxString(SideName(0)) + " Command Report";
  int firstSideReports = 0;
  reports_.SetLook([&](ReportDialog& report, int) {
    if (report.GetTitle() == firstSideTitle) ++firstSideReports;
  });
  // Through the second side's player turn to the first side's next Movement Phase.
  for (int press = 0; press < 8; ++press) ASSERT_TRUE(PressNext()) << "Ctrl+N " << press + 1;
  ASSERT_EQ(Seen(), (PhaseSeen{0, 0, 2}));
  PumpMessages();
  if (fogOfWar) {
    EXPECT_EQ(firstSideReports, 0) << "the computer's side plays unseen";
  } else {
    EXPECT_EQ(firstSideReports, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(FogOfWar, FirstSideReportsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithFogOfWar" : "WithoutFogOfWar");
                         });

TEST_F(PhaseMenuWindowTest, AskBeforeAdvancingCancelledLeavesThePhase) {
  OpenInPhases("TarrowFord.scn");
  ASSERT_TRUE(SetOption("ask", 1));
  const CancelledQuestions questions;
  SendCommand(kCmdNextTurn);
  ASSERT_EQ(questions.Questions().size(), 1u);
  EXPECT_EQ(questions.Questions()[0], "OK to advance to next turn/phase?");
  EXPECT_EQ(Seen(), (PhaseSeen{0, 0, 1}));
}

// A box closed with Escape tells the caller; a right click makes the boxes close by themselves.
TEST_F(PhaseMenuWindowTest, ThePhaseBoxClosesByKeyAndLearnsToCloseByItself) {
  OpenInPhases("TarrowFord.scn");
  phaseBoxes_.Stop();
  int step = 0;
  DialogWatcher<PhaseDialog> escape([&](PhaseDialog& box, int tick) {
    if (tick < 3) return false;
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    box.ProcessWindowEvent(key);
    ++step;
    return true;
  });
  EXPECT_FALSE(frame_->EndPhase(true)) << "the box was cancelled";
  EXPECT_EQ(step, 1);
  DialogWatcher<PhaseDialog> rightClick([&](PhaseDialog& box, int tick) {
    if (tick < 3) return false;
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    box.ProcessWindowEvent(click);
    return true;
  });
  EXPECT_TRUE(frame_->EndPhase(true));
  EXPECT_TRUE(frame_->PhaseBox().AutoCloses());
  EXPECT_TRUE(frame_->EndPhase(true)) << "the next box closed itself";
}

// Typed on the keyboard, Escape cancels the phase box and Enter closes it with OK.
TEST_F(PhaseMenuWindowTest, ThePhaseBoxAnswersEnterAndEscapeTypedOnTheKeyboard) {
  OpenInPhases("TarrowFord.scn");
  phaseBoxes_.Stop();
  for (const auto& [key, closedWithOk] : {std::pair{WXK_ESCAPE, false}, std::pair{WXK_RETURN, true}}) {
    bool typed = false;
    DialogWatcher<PhaseDialog> watcher([&, key = key](PhaseDialog&, int tick) {
      if (tick >= 20 && !typed) {
        typed = true;
        TypeKey(key);
      }
      return false;
    });
    EXPECT_EQ(frame_->EndPhase(true), closedWithOk) << key;
    EXPECT_TRUE(typed);
    EXPECT_FALSE(watcher.forced) << "the key " << key << " did not close the box";
  }
}

TEST_F(PhaseMenuWindowTest, PerTurnFilesAreNamedByScenarioSidePhaseAndTurn) {
  OpenInPhases("TarrowFord.scn");
  const std::filesystem::path previousLogs = std::filesystem::path(LogFilePath(LogDestination::AiLog)).parent_path();
  SetLogFolder(home_.Path().string());
  std::filesystem::create_directories(home_ / "Logs");
  std::ofstream(home_ / "Logs" / "ai.log") << "the computer's thoughts\n";
  frame_->Game().title = "Tarrow: Ford?";
  frame_->SavePerTurnFiles();
  SetLogFolder(previousLogs.parent_path().string());
  const std::string stem = std::string("Tarrow  Ford -") + SideName(0) + "-Movement Phase-T001";
  EXPECT_TRUE(std::filesystem::exists(home_ / "Saves" / (stem + ".btl")));
  EXPECT_TRUE(std::filesystem::exists(home_ / "Logs" / (stem + "-AI.log")));
  EXPECT_FALSE(std::filesystem::exists(home_ / "Logs" / "ai.log"));
  EXPECT_EQ(files_.asked, 0);
}

// The victory of the scenario played headless by the script with the same draws, as the
// headless player runs it, with the holders of the last turn's objectives recorded too.
std::optional<VictoryOutcome> HeadlessVictory(const char* scenario, const PlayScript& script) {
  ReseedRandom(7, Draw::General);
  FixWeekOfYear(1);
  Control game;
  std::ifstream file(std::string("Scenarios/") + scenario);
  CharString report;
  PhaseReportLists lists;
  if (!game.OpenScenario(file, report, lists)) return std::nullopt;
  game.ruleFlags = kSeparatePhases;
  std::ostringstream played;
  TurnPlayer(game, script, played).Play(-1, report);
  game.SetNations();
  return game.Victory();
}

// In the Movement Phase, arrived groups still to place come first: OK in their list places
// the chosen group and keeps the phase, Cancel advances. Shown again at once after its last
// group was placed, the list waits for the player.
TEST_F(PhaseMenuWindowTest, ArrivedGroupsToPlaceComeBeforeTheNextPhase) {
  const HexCoor hex{16, 19};
  UnitGroup group;
  ASSERT_NO_FATAL_FAILURE(OpenWithArrivalAt(hex, group));
  Control& game = frame_->Game();
  const PhaseSeen start = Seen();
  const ModalAnswerer<ArrivedDialog>::Look chooseFirstRow = [](ArrivedDialog& list, int) { ChooseRow(list.List(), 0); };
  for (const int answer : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(answer);
    game.ArrivedList(-1).Append(group);
    arrivals_.emplace(answer, AnswerAt::AfterPainting, answer == wxID_OK ? chooseFirstRow : nullptr);
    SendCommand(kCmdNextTurn);
    EXPECT_EQ(arrivals_->Count(), 1) << "the Arrived list comes first";
    if (answer == wxID_OK) EXPECT_TRUE(game.ArrivedList(-1).IsEmpty()) << "OK placed the chosen group";
    EXPECT_EQ(Seen() == start, answer == wxID_OK);
  }
}

// From the Next command, a double click places its row's group and the list stays open for
// the rest; after the last one it closes by itself, each group placed once, and the phase
// stays. Shown again in the same phase, the list waits for the player's answer.
TEST_F(PhaseMenuWindowTest, DoubleClicksPlaceTheArrivedGroupsOnceAndTheLastClosesTheList) {
  const HexCoor hex{16, 19};
  UnitGroup group;
  ASSERT_NO_FATAL_FAILURE(OpenWithArrivalAt(hex, group));
  Control& game = frame_->Game();
  game.ArrivedList(-1).Append(group);
  game.ArrivedList(-1).Append(group);
  const int before = game.unitStacks[hex.x][hex.y].Count();
  const PhaseSeen start = Seen();
  arrivals_.reset();
  std::vector<unsigned> rowsBeforeEachClick;
  {
    // Two double clicks, then the watcher cancels a list that does not close by itself.
    DialogWatcher<ArrivedDialog> clicks([&](ArrivedDialog& list, int tick) {
      if (tick != 4 && tick != 9) return false;
      rowsBeforeEachClick.push_back(list.List().GetCount());
      ChooseRow(list.List(), 0, wxEVT_LISTBOX_DCLICK);
      return false;
    });
    SendCommand(kCmdNextTurn);
    EXPECT_FALSE(clicks.forced) << "the list stayed open after its last group";
  }
  EXPECT_EQ(rowsBeforeEachClick, (std::vector<unsigned>{2, 1}));
  EXPECT_TRUE(game.ArrivedList(-1).IsEmpty());
  EXPECT_EQ(game.unitStacks[hex.x][hex.y].Count(), before + 2);
  EXPECT_TRUE(Seen() == start);

  game.ArrivedList(-1).Append(group);
  arrivals_.emplace(wxID_CANCEL, AnswerAt::AfterPainting);
  SendCommand(kCmdNextTurn);
  EXPECT_EQ(arrivals_->Count(), 1) << "the list waited for the player";
  EXPECT_FALSE(Seen() == start);
}

// The last phase of the last turn ends the scenario with its message, the victory screen
// and the victory report.
TEST_F(PhaseMenuWindowTest, TheLastPhaseEndsWithTheTimeLimitAndTheVictoryReport) {
  OpenInPhases("TarrowFord.scn");
  TurnState& turn = frame_->Game().turnState;
  turn.turn = turn.lastTurn;
  turn.side = 1;
  turn.phase = kMeleePhase;
  ASSERT_TRUE(PressNext());
  ASSERT_TRUE(frame_->IsCompleted());
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "Time limit of scenario reached");
  EXPECT_NE(frame_->VictoryScreen(), nullptr);
  EXPECT_EQ(victoryReports_.Count(), 1) << "the victory report follows the victory screen";
  FinalVictoryLevel = -1;
}

// Two players at one computer play the small demo by its script from the first turn to the
// last, every phase ended with Ctrl+N; the game ends as the headless run of the same script
// and draws does, with the victory screen of its result.
TEST_F(PhaseMenuWindowTest, AScriptedHotSeatGameOfTheSmallDemoEndsInItsVictoryLevel) {
  ASSERT_TRUE(SetOption("save", 0));
  PlayScript script;
  std::ifstream moves(FWN_TEST_SOURCE_DIR "/tools/playturns/TarrowFord.moves");
  ASSERT_TRUE(script.Read(moves, "TarrowFord.moves")) << script.Error();
  const std::optional<VictoryOutcome> expected = HeadlessVictory("TarrowFord.scn", script);
  ASSERT_TRUE(expected.has_value());
  OpenInPhases("TarrowFord.scn");
  Control& game = frame_->Game();
  std::ostringstream played;
  TurnPlayer player(game, script, played);
  player.MakeScriptedMoves();
  int presses = 0;
  while (!frame_->IsCompleted() && presses < 200) {
    ASSERT_TRUE(PressNext()) << "Ctrl+N " << presses + 1 << " did nothing";
    ++presses;
    if (!frame_->IsCompleted()) player.MakeScriptedMoves();
  }
  ASSERT_TRUE(frame_->IsCompleted());
  EXPECT_EQ(presses, 12 * 8);
  EXPECT_GT(reports_.Count(), 0) << "command reports at the starts of phases";
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "Time limit of scenario reached");
  EXPECT_EQ(messages_.Messages().back().caption, "Command Report");

  const std::optional<VictoryOutcome> victory = game.Victory();
  ASSERT_TRUE(victory.has_value());
  EXPECT_EQ(victory->total, expected->total) << played.str();
  EXPECT_EQ(victory->level, expected->level);
  EXPECT_EQ(victory->level, VictoryLevel::MajorDefeat) << "the script leaves the first side's objectives to the other";
  const int firstSideLevel = static_cast<int>(victory->level);
  EXPECT_EQ(FinalVictoryLevel, victory->side == 0 ? firstSideLevel : 4 - firstSideLevel);

  SplashSoLoud* screen = frame_->VictoryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->HasPicture());
  PumpUntil([&] { return screen->IsShown(); });
  SaveScreenshot(*screen, "victory_screen");
  SaveScreenshot(*frame_, "scenario_end");
  FinalVictoryLevel = -1;
}

}  // namespace
