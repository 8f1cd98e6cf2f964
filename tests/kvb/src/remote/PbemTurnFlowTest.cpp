#include "kvb/src/remote/PbemTurnFlow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/PhaseStartMessages.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/RemoteView.h"
#include "kvb/src/remote/TurnFileReader.h"
#include "kvb/src/remote/TurnFileWriter.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DemoGame.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kScenario = "Veldmark.scn";
constexpr std::string_view kFixedKey = "Halvmoor Dusk V";
constexpr int kMaxSelection = 128;

std::string Battle(const Control& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

// Every hex's units, top of the stack first: where the moves took them.
std::vector<std::string> Stacks(const Control& game) {
  std::vector<std::string> stacks;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      std::string stack = std::to_string(x) + " " + std::to_string(y) + ":";
      for (const std::string& path : StackPaths(game, HexCoor(x, y))) stack += " " + path;
      if (!game.unitStacks[x][y].IsEmpty()) stacks.push_back(stack);
    }
  }
  return stacks;
}

// The end of a phase as the frame carries it out: the nations of a game turn's end are
// recorded, then the turn state moves on. The phase start runs where the phase is owned.
void StepPhaseHere(Control& game) {
  if (game.turnState.EndsGameTurn(game.GetPdtTable()->general.firstSide, TurnModeOf(game.ruleFlags))) {
    game.SetNations();
  }
  game.StepPhase();
}

// A replayed end of phase steps the phase as the sender's frame did.
class PhaseEndingView : public RemoteView {
public:
  explicit PhaseEndingView(Control& game) : game_(game) {}
  void EndPhase() override { StepPhaseHere(game_); }

private:
  Control& game_;
};

// One player's computer: a game, its remote-play state and the turn flow, with the working
// files in a game home of its own. The player's answers are set in advance; what the flow
// asked and showed is noted.
class PbemComputer : public PbemTurnHooks {
public:
  PbemComputer(std::unique_ptr<Control> opened, const std::filesystem::path& home)
      : game(std::move(opened)), flow(*game, session, sender, poster, *this, home, kFixedKey) {}

  PbemOptions Options() const override { return options; }
  std::optional<std::string> AskSideKey(int side, SideKeyPrompt) override {
    keyQuestions.push_back(side);
    if (keyAnswers.empty()) return key;
    std::optional<std::string> answer = keyAnswers.front();
    keyAnswers.pop_front();
    return answer;
  }
  ReplayAnswer AskReplay(std::string_view question) override {
    events.emplace_back(question);
    return replayAnswer;
  }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon) override {
    events.push_back(std::string(caption) + ": " + std::string(text));
  }
  void AnnounceHotSeatPlayer(int, std::string_view text, std::string_view caption) override {
    events.push_back(std::string(caption) + ": " + std::string(text));
  }
  void ShowTakenOverTurn(bool) override { takenOver = Battle(*game); }
  void AdvancePhase() override {
    PhaseReportLists lists;
    if (HasLocalControl(session, *game) || IsPbemAITurn(session, *game)) StartPhaseAndPost(*game, poster, lists);
  }

  // Moves the first stack of the phasing side that the rules let go to a neighbouring hex,
  // and logs the move.
  bool MoveAStack() {
    Control& g = *game;
    for (int x = 0; x < g.grid.Width(); ++x) {
      for (int y = 0; y < g.grid.Height(); ++y) {
        if (g.unitStacks[x][y].IsEmpty() || !g.HasSideUnits(x, y, g.turnState.side)) continue;
        for (const HexCoor to : g.grid.Neighbors(x, y)) {
          if (TryMove(HexCoor(x, y), to)) return true;
        }
      }
    }
    return false;
  }

  // Plays phases while this computer has the turn: a move in each Movement Phase, then the
  // phase ends and, when the next phase is still this computer's, it starts here.
  void PlayUntilHandOver() {
    while (HasLocalControl(session, *game)) {
      if (game->turnState.phase == kMovementPhase) {
        ASSERT_TRUE(MoveAStack());
      }
      poster.SendEndPhase();
      StepPhaseHere(*game);
      AdvancePhase();
    }
  }

  std::unique_ptr<Control> game;
  RemoteSession session;
  PlayerRoster players;
  PhaseEndingView view{*game};
  ActionSender sender{session};
  ActionPoster poster{*game, session, sender};
  ActionDispatcher dispatcher{{*game, session, players, view, sender}};
  PbemTurnFlow flow;

  PbemOptions options;
  std::optional<std::string> key;  // the answer to every key question once keyAnswers are used up
  std::deque<std::optional<std::string>> keyAnswers;
  ReplayAnswer replayAnswer = ReplayAnswer::Yes;
  std::vector<int> keyQuestions;
  std::vector<std::string> events;
  std::string takenOver;  // the game as a new turn was taken over, before its phase starts

private:
  bool TryMove(HexCoor from, HexCoor to) {
    int positions[kMaxSelection];
    int count = std::min(game->unitStacks[from.x][from.y].Count(), kMaxSelection);
    for (int i = 0; i < count; ++i) positions[i] = i + 1;
    bool moved = false;
    CharString report;
    CharString ladderReport;
    game->TryMove(moved, from.x, from.y, to.x, to.y, positions, count, report, ladderReport);
    if (moved) poster.PostMove(from, to);
    return moved;
  }
};

// A game home of its own for each computer; the data all come from the test game home.
class PbemHome {
public:
  PbemHome() { std::filesystem::create_directories(folder_ / "Saves"); }
  const std::filesystem::path& Path() const { return folder_.Path(); }

private:
  TempFolder folder_;
};

std::string Shown(std::string_view caption, std::string_view text) {
  return std::string(caption) + ": " + std::string(text);
}

std::string ReplayQuestion(int side) { return TextWithName(remote_text::kReplayQuestion, SideName(side)); }

class PbemTurnFlowTest : public ::testing::Test {
protected:
  void SetUp() override { ReseedRandom(58, Draw::General); }

  std::unique_ptr<PbemComputer> Computer(const PbemHome& home, bool withGame) {
    std::unique_ptr<Control> game = withGame ? OpenDemoGame(FWN_GAME_HOME, kScenario) : std::make_unique<Control>();
    EXPECT_TRUE(game);
    return std::make_unique<PbemComputer>(std::move(game), home.Path());
  }

  TitleScope title;
  TempFolder mail;
};

// ---- Three turns by e-mail ----

struct MailGame {
  const char* label;
  bool encrypt;
};

void PrintTo(const MailGame& game, std::ostream* out) { *out << game.label; }

class PbemThreeTurnsTest : public PbemTurnFlowTest, public ::testing::WithParamInterface<MailGame> {};

// Side A plays and mails its turn; side B opens the file, watches A's turn replayed, which
// brings its game to A's, takes the turn over, plays and mails it back; three turn files.
TEST_P(PbemThreeTurnsTest, EachReplayBringsTheReceiverToTheSendersGame) {
  const PbemHome homes[2];
  std::unique_ptr<PbemComputer> computers[2] = {Computer(homes[0], true), Computer(homes[1], false)};
  const char* keys[2] = {"amber gate", "birch lane"};
  for (int side = 0; side < 2; ++side) {
    computers[side]->options.encrypt = GetParam().encrypt;
    computers[side]->key = keys[side];
    ASSERT_TRUE(computers[side]->flow.StartMode(ModemMode::PlayByEmail));
  }
  // The scenario was opened in e-mail play: its log starts with the whole game.
  computers[0]->poster.SendGameState();

  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE("turn file " + std::to_string(turn + 1));
    PbemComputer& writer = *computers[turn % 2];
    PbemComputer& reader = *computers[(turn + 1) % 2];
    writer.PlayUntilHandOver();
    const std::string sent = Battle(*writer.game);
    const std::filesystem::path file = mail / ("battle" + std::to_string(turn) + ".bte");
    {
      std::ofstream out(file, std::ios::binary);
      const std::size_t shownBefore = writer.events.size();
      const std::optional<TurnFileProblem> problem = writer.flow.WritePbemSections(out);
      ASSERT_FALSE(problem) << problem->Text();
      EXPECT_EQ(writer.events.size(), shownBefore) << "nothing is ready before the file is in its place";
    }
    writer.flow.TurnFileWritten();
    EXPECT_EQ(writer.events.back(), Shown(remote_text::kPbemCaption, remote_text::kPbemReadyToSend));
    EXPECT_EQ(
        ReadWholeFile(file).starts_with(GetParam().encrypt ? "----- PEMX Header -----\n" : "----- PEM Header -----\n"),
        true);

    std::ifstream in(file, std::ios::binary);
    const PbemReadResult read = reader.flow.ReadPbemSections(in);
    ASSERT_EQ(read.outcome, PbemReadOutcome::ReplayChosen) << read.problem.Text();
    EXPECT_EQ(reader.events.back(), ReplayQuestion(writer.session.localSide));
    EXPECT_EQ(reader.session.localSide, OtherSide(writer.session.localSide));
    const ReplayStep replayed = reader.flow.ReplayWorkingLog(reader.dispatcher);
    EXPECT_EQ(replayed.status, ReplayStepStatus::Ended) << replayed.reason;
    // The replay shows every move of the turn. (The spotting and the leaders' command that
    // a phase start changes outside its changed hexes travel only with the whole game.)
    EXPECT_EQ(Stacks(*reader.game), Stacks(*writer.game));
    EXPECT_FALSE(std::filesystem::exists(reader.flow.LogPath()));

    const std::optional<TurnFileProblem> takeOver = reader.flow.ContinuePbemTurn(true, false);
    ASSERT_FALSE(takeOver) << takeOver->Text();
    EXPECT_EQ(reader.takenOver, sent);
    EXPECT_TRUE(HasLocalControl(reader.session, *reader.game));
    EXPECT_FALSE(HasLocalControl(writer.session, *writer.game));
  }
  // Each side's key is asked twice when it first writes and again whenever it opens a file.
  if (GetParam().encrypt) {
    EXPECT_THAT(computers[0]->keyQuestions, ElementsAre(0, 0, 0));
    EXPECT_THAT(computers[1]->keyQuestions, ElementsAre(1, 1, 1));
  } else {
    EXPECT_TRUE(computers[0]->keyQuestions.empty());
    EXPECT_TRUE(computers[1]->keyQuestions.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Mail, PbemThreeTurnsTest,
                         ::testing::Values(MailGame{"Plain", false}, MailGame{"Encrypted", true}), CaseLabelName());

// ---- The side key ----

struct NewSideKey {
  const char* label;
  std::vector<std::optional<std::string>> answers;  // none: Cancel
  bool set;                                         // the side gets the key "amber gate"
  int differ;                                       // times the player is told the keys differ
};

void PrintTo(const NewSideKey& each, std::ostream* out) { *out << each.label; }

class PbemNewSideKeyTest : public PbemTurnFlowTest, public ::testing::WithParamInterface<NewSideKey> {};

// A side's key is set by typing it twice alike; keys that differ are asked again, and Cancel
// at either box writes the file all the same, without a key for the side.
TEST_P(PbemNewSideKeyTest, IsTypedTwiceAlike) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  computer->options.encrypt = true;
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->keyAnswers.assign(GetParam().answers.begin(), GetParam().answers.end());
  computer->key = "never asked";

  std::ostringstream out;
  const std::optional<TurnFileProblem> problem = computer->flow.WritePbemSections(out);
  ASSERT_FALSE(problem) << problem->Text();
  EXPECT_TRUE(computer->keyAnswers.empty()) << "every answer was asked for";
  EXPECT_EQ(computer->keyQuestions.size(), GetParam().answers.size());
  EXPECT_EQ(std::count(computer->events.begin(), computer->events.end(),
                       Shown(remote_text::kPbemCaption, remote_text::kSideKeysDiffer)),
            GetParam().differ);
  EXPECT_EQ(computer->flow.HasSideKey(0), GetParam().set);
  std::istringstream in(out.str());
  const TurnFileReadResult read = TurnFileReader(kFixedKey).Read(in);
  ASSERT_TRUE(read.reading) << read.problem.Text();
  const std::optional<SideKeyHash>& written = read.reading->file.sideKeys[0];
  EXPECT_EQ(written.has_value(), GetParam().set);
  if (written) {
    EXPECT_TRUE(written->Matches("amber gate"));
  }
}

const std::optional<std::string> kCancel;

INSTANTIATE_TEST_SUITE_P(
    Keys, PbemNewSideKeyTest,
    ::testing::Values(NewSideKey{"alike", {"amber gate", "amber gate"}, true, 0},
                      NewSideKey{"different then alike", {"amber gate", "amber gale", "amber gate", "amber gate"}, true, 1},
                      NewSideKey{"cancelled at the first box", {kCancel}, false, 0},
                      NewSideKey{"cancelled at the second box", {"amber gate", kCancel}, false, 0},
                      NewSideKey{"different then cancelled", {"amber gate", "amber", kCancel}, false, 1},
                      NewSideKey{"empty", {""}, false, 0}),
    CaseLabelName());

// ---- Files that are refused ----

// A hand-over file for side B holding the game; encrypted with side B's key when one is given.
std::string TurnFileText(const std::string& gameState, const std::optional<SideKeyHash>& sideBKey) {
  TurnFile file;
  file.header = sideBKey ? TurnFileHeader::Encrypted : TurnFileHeader::Plain;
  file.sideKeys[1] = sideBKey;
  file.state = TurnStateLine::ForWriter(true, 0, TurnStateLine::kNoBid, TurnStateLine::kNoBid);
  file.gameState = gameState;
  file.actionLog = "p|\n";
  TurnFileProblem problem;
  const std::optional<std::string> text = TurnFileWriter(kFixedKey).Compose(file, problem);
  EXPECT_TRUE(text) << problem.Text();
  return text.value_or("");
}

const SideKeyHash& SideBKey() {
  static const std::optional<SideKeyHash> key = SideKeyHash::Make("birch lane");
  return *key;
}

struct RefusedFile {
  const char* label;
  ModemMode mode;
  bool gameReads;
  std::optional<SideKeyHash> sideBKey;
  std::optional<std::string> answer;  // the key the player gives; none: cancelled
  const char* reason;
};

void PrintTo(const RefusedFile& file, std::ostream* out) { *out << file.label; }

// What a refused or abandoned file leaves as it was: the game, the side, the player's turn,
// the working files and the log.
class GameAsItWas {
public:
  explicit GameAsItWas(const PbemComputer& computer)
      : battle_(Battle(*computer.game)),
        log_(ReadWholeFile(computer.flow.LogPath())),
        side_(computer.session.localSide) {}

  void Expect(const PbemComputer& computer) const {
    EXPECT_EQ(Battle(*computer.game), battle_);
    EXPECT_EQ(computer.session.localSide, side_);
    EXPECT_FALSE(computer.session.pbemCompleted) << "the player keeps his part";
    EXPECT_FALSE(std::filesystem::exists(computer.flow.GameStatePath()));
    EXPECT_EQ(ReadWholeFile(computer.flow.LogPath()), log_);
  }

private:
  std::string battle_;
  std::string log_;
  int side_;
};

class PbemRefusedFileTest : public PbemTurnFlowTest, public ::testing::WithParamInterface<RefusedFile> {};

// A refused file takes nothing over, and no replay is offered; the reason says how to try
// again.
TEST_P(PbemRefusedFileTest, IsReportedAndTakesNothingOver) {
  const RefusedFile& param = GetParam();
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(param.mode));
  computer->poster.SendGameState();
  computer->key = param.answer;
  const GameAsItWas before(*computer);
  std::istringstream in(TurnFileText(param.gameReads ? Battle(*computer->game) : "17\nno battle here\n", param.sideBKey));

  const PbemReadResult read = computer->flow.ReadPbemSections(in);
  EXPECT_EQ(read.outcome, PbemReadOutcome::Refused);
  EXPECT_THAT(read.problem.Text(), HasSubstr(param.reason));
  EXPECT_EQ(computer->keyQuestions.size(), param.sideBKey ? 1U : 0U);
  before.Expect(*computer);
  EXPECT_TRUE(computer->events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PbemRefusedFileTest,
    ::testing::Values(RefusedFile{"a game state that does not read", ModemMode::PlayByEmail, false, std::nullopt,
                                  std::nullopt, "line 5: the game state does not read"},
                      RefusedFile{"a wrong key", ModemMode::PlayByEmail, true, SideBKey(), "amber gate",
                                  "is not the one the file was written with; your game is as it was: open the "
                                  "file again and type the"},
                      RefusedFile{"a cancelled key", ModemMode::PlayByEmail, true, SideBKey(), std::nullopt,
                                  "key was given; your game is as it was: open the file again"},
                      RefusedFile{"a wrong key in hot seat", ModemMode::HotSeat, true, SideBKey(), "amber gate",
                                  "open the file again"}),
    CaseLabelName());

// An e-mail player who cancels the replay question gives the file up: nothing is taken, and
// one message says so and how to try again.
TEST_F(PbemTurnFlowTest, ACancelledReplayQuestionLeavesTheGameAsItWas) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  computer->replayAnswer = ReplayAnswer::Cancel;
  const GameAsItWas before(*computer);
  std::istringstream in(TurnFileText(Battle(*computer->game), std::nullopt));

  const PbemReadResult read = computer->flow.ReadPbemSections(in);
  EXPECT_EQ(read.outcome, PbemReadOutcome::NotTakenOver);
  before.Expect(*computer);
  EXPECT_THAT(computer->events, ElementsAre(ReplayQuestion(0), Shown(remote_text::kPbemCaption,
                                                                     remote_text::kTurnNotTakenOver)));
}

// A working game state that does not read is a failure that changes nothing: no new log, no
// phase advance.
TEST_F(PbemTurnFlowTest, TakingOverAWorkingGameStateThatDoesNotReadFails) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  const std::string before = Battle(*computer->game);
  const std::string logBefore = ReadWholeFile(computer->flow.LogPath());
  std::ofstream(computer->flow.GameStatePath()) << "17\nno battle here\n";

  const std::optional<TurnFileProblem> problem = computer->flow.ContinuePbemTurn(true, false);
  ASSERT_TRUE(problem);
  EXPECT_THAT(problem->Text(), HasSubstr("pbemail.xxx"));
  EXPECT_EQ(Battle(*computer->game), before);
  EXPECT_TRUE(computer->takenOver.empty());
  EXPECT_EQ(ReadWholeFile(computer->flow.LogPath()), logBefore);
}

// A turn file whose working files cannot be stored is refused, and the game goes on as it
// was: the player's next action is still logged.
TEST_F(PbemTurnFlowTest, ATurnFileThatCannotBeStoredLeavesTheLogOpen) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  std::istringstream in(TurnFileText(Battle(*computer->game), std::nullopt));
  // A folder where the game state is stored: the store fails.
  std::filesystem::create_directory(computer->flow.GameStatePath());
  const std::string logBefore = ReadWholeFile(computer->flow.LogPath());

  const PbemReadResult read = computer->flow.ReadPbemSections(in);
  ASSERT_EQ(read.outcome, PbemReadOutcome::Refused);
  EXPECT_THAT(read.problem.Text(), HasSubstr("pbemail.xxx"));
  ASSERT_TRUE(computer->MoveAStack());
  ASSERT_TRUE(computer->flow.CloseLog());
  const std::string log = ReadWholeFile(computer->flow.LogPath());
  ASSERT_TRUE(log.starts_with(logBefore));
  EXPECT_THAT(log.substr(logBefore.size()), testing::StartsWith("x")) << "the move after the refusal was not logged";
}

// ---- Files the same player opens again, hot seat, replays ----

// A file saved while the player still has the turn is opened by the same player, who goes
// on appending to the same log; no replay is offered.
TEST_F(PbemTurnFlowTest, AFileSavedDuringTheTurnGoesOnWithTheSameLog) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  ASSERT_TRUE(computer->MoveAStack());
  std::stringstream file;
  ASSERT_FALSE(computer->flow.WritePbemSections(file));
  const std::string logSaved = ReadWholeFile(computer->flow.LogPath());

  const PbemReadResult read = computer->flow.ReadPbemSections(file);
  ASSERT_EQ(read.outcome, PbemReadOutcome::TakenOver) << read.problem.Text();
  EXPECT_TRUE(computer->events.empty());
  EXPECT_TRUE(HasLocalControl(computer->session, *computer->game));
  ASSERT_TRUE(computer->MoveAStack());
  ASSERT_TRUE(computer->flow.CloseLog());
  const std::string log = ReadWholeFile(computer->flow.LogPath());
  EXPECT_TRUE(log.starts_with(logSaved));
  EXPECT_THAT(log.substr(logSaved.size()), testing::StartsWith("x"));
}

// A new scenario forgets the header of the turn file read last: its turn files are scrambled,
// and its saves refused, only as the options say.
TEST_F(PbemTurnFlowTest, ANewScenarioForgetsTheHeaderOfTheFileReadLast) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  computer->options = {.encrypt = true, .noSave = true};
  computer->key = "amber gate";
  std::stringstream saved;
  ASSERT_FALSE(computer->flow.WritePbemSections(saved));
  computer->options = {};
  const PbemReadResult read = computer->flow.ReadPbemSections(saved);
  ASSERT_EQ(read.outcome, PbemReadOutcome::TakenOver) << read.problem.Text();
  EXPECT_TRUE(computer->flow.IsSaveDisabled()) << "the file read says so, whatever the options";

  ASSERT_TRUE(computer->flow.ResetPbemLog());
  EXPECT_FALSE(computer->flow.IsEncrypted());
  EXPECT_FALSE(computer->flow.IsSaveDisabled());
  std::stringstream next;
  ASSERT_FALSE(computer->flow.WritePbemSections(next));
  EXPECT_TRUE(next.str().starts_with("----- PEM Header -----\n"));
}

// At one computer the next player is announced before the replay question; the bid placed by
// the player before comes with the file.
TEST_F(PbemTurnFlowTest, HotSeatAnnouncesTheNextPlayerAndPassesTheBid) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::HotSeat));
  computer->poster.SendGameState();
  computer->flow.Bids().own = 3;
  computer->PlayUntilHandOver();
  std::stringstream file;
  ASSERT_FALSE(computer->flow.WritePbemSections(file));
  EXPECT_TRUE(computer->events.empty());

  computer->replayAnswer = ReplayAnswer::No;
  const PbemReadResult read = computer->flow.ReadPbemSections(file);
  ASSERT_EQ(read.outcome, PbemReadOutcome::TakenOver) << read.problem.Text();
  EXPECT_THAT(computer->events,
              ElementsAre(Shown(remote_text::kHotSeatCaption, TextWithName(remote_text::kReadyForPlayer, SideName(1))),
                          ReplayQuestion(0), Shown(remote_text::kPbemCaption, remote_text::kOpponentBidPlaced)));
  EXPECT_EQ(computer->session.localSide, 1);
  EXPECT_EQ(computer->flow.Bids().opponent, 3);
  EXPECT_TRUE(HasLocalControl(computer->session, *computer->game));
}

// A replay ends at the log's end, or at the first record that is refused or cut short, which is
// reported; either way the log is gone afterwards.
TEST_F(PbemTurnFlowTest, AReplayStopsAtTheFirstRefusedRecord) {
  const PbemHome home;
  const std::unique_ptr<PbemComputer> computer = Computer(home, true);
  ASSERT_TRUE(computer->flow.StartMode(ModemMode::PlayByEmail));
  computer->poster.SendGameState();
  ASSERT_TRUE(computer->flow.CloseLog());
  const ReplayStep whole = computer->flow.ReplayWorkingLog(computer->dispatcher);
  EXPECT_EQ(whole.status, ReplayStepStatus::Ended) << whole.reason;
  EXPECT_TRUE(computer->events.empty());

  std::ofstream(computer->flow.LogPath()) << "C0|\nx-5 -5|\nC0|\n";
  const ReplayStep refused = computer->flow.ReplayWorkingLog(computer->dispatcher);
  EXPECT_EQ(refused.status, ReplayStepStatus::Failed);
  EXPECT_THAT(refused.reason, testing::StartsWith("record 2: "));
  EXPECT_THAT(computer->events, ElementsAre(Shown(remote_text::kReplayErrorCaption,
                                                  std::string(remote_text::kReplayReadError) + ": " + refused.reason)));
  EXPECT_FALSE(std::filesystem::exists(computer->flow.LogPath()));
  EXPECT_FALSE(computer->session.replaying);

  // A log that ends inside a record was cut short: the records before it are played, and the
  // end is no quiet one.
  computer->events.clear();
  std::ofstream(computer->flow.LogPath()) << "C0|\nC0|\nC0";
  const ReplayStep cutShort = computer->flow.ReplayWorkingLog(computer->dispatcher);
  EXPECT_EQ(cutShort.status, ReplayStepStatus::Failed);
  EXPECT_EQ(cutShort.reason, "the action log was cut short: it ends inside record 3");
  EXPECT_THAT(computer->events,
              ElementsAre(Shown(remote_text::kReplayErrorCaption,
                                std::string(remote_text::kReplayReadError) + ": " + cutShort.reason)));
}

}  // namespace
