#include "kvb/src/remote/PbemTurnFlow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/PhaseStartMessages.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/RemoteView.h"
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
  std::optional<std::string> AskSideKey(int side) override {
    keyQuestions.push_back(side);
    return key;
  }
  ReplayAnswer AskReplay(std::string_view question) override {
    events.emplace_back(question);
    return replayAnswer;
  }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon) override {
    events.push_back(std::string(caption) + ": " + std::string(text));
  }
  void AnnounceHotSeatPlayer(std::string_view text, std::string_view caption) override {
    events.push_back(std::string(caption) + ": " + std::string(text));
  }
  void ShowTakenOverTurn(bool) override { takenOver = Battle(*game); }
  void AdvancePhase() override {
    if (HasLocalControl(session, *game) || IsPbemAITurn(session, *game)) StartPhaseAndPost(*game, poster);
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
  std::optional<std::string> key;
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
      const std::optional<TurnFileProblem> problem = writer.flow.WritePbemSections(out);
      ASSERT_FALSE(problem) << problem->Text();
    }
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
  // Each side's key is asked when it first writes and again whenever it opens a file.
  if (GetParam().encrypt) {
    EXPECT_THAT(computers[0]->keyQuestions, ElementsAre(0, 0));
    EXPECT_THAT(computers[1]->keyQuestions, ElementsAre(1, 1));
  } else {
    EXPECT_TRUE(computers[0]->keyQuestions.empty());
    EXPECT_TRUE(computers[1]->keyQuestions.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Mail, PbemThreeTurnsTest,
                         ::testing::Values(MailGame{"Plain", false}, MailGame{"Encrypted", true}), CaseLabelName());

}  // namespace
