/*
 * Sends action messages to a dispatcher the way a network player or a replay log would, and checks
 * what becomes of the game. A message starts with a one-character opcode and its fields follow.
 * The dispatcher applies it, refuses it with a reason, or ignores it, and a refused message must
 * leave the game and the players untouched. The fixture opens a demo game with a host and two
 * callers and finds one occupied and one empty hex; the tests build their messages from these.
 */
#include "kvb/src/remote/ActionDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/GameActions.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteView.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Stands in for the screen and keeps each refusal text, so a test can count and compare what the
// player was told. The text is copied, because a string_view does not own its characters.
class RefusalView : public RemoteView {
public:
  void ShowRefusedMessage(std::string_view text) override { refusals.emplace_back(text); }
  std::vector<std::string> refusals;
};

int PlayerCount(const PlayerRoster& players) { return players.Players(0).Count() + players.Players(1).Count(); }

// A caller's computer in a network session over the small demo, as it stands after opening.
class ActionDispatcherTest : public testing::Test {
protected:
  // The host and a caller play the first side, a caller the second; the stranger does not play.
  static constexpr std::uint32_t kHost = 100;
  static constexpr std::uint32_t kMate = 200;
  static constexpr std::uint32_t kRival = 300;
  static constexpr std::uint32_t kStranger = 999;

  // The local player is the mate and not the host, so this computer acts as a caller, and
  // host-only messages must come from kHost. The stranger is left out of the roster on purpose,
  // which makes three players.
  ActionDispatcherTest() {
    session.mode = ModemMode::NetworkCaller;
    session.hostPlayerId = kHost;
    session.localPlayerId = kMate;
    players.AddPlayer(*game, "Host", 0, kHost);
    players.AddPlayer(*game, "Mate", 0, kMate);
    players.AddPlayer(*game, "Rival", 1, kRival);
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) {
        // The reference picks which of the two members this hex may fill. The check for kNoHex
        // then keeps the first hex of each kind and passes over later ones. On a map without one
        // kind the member stays kNoHex, which is why tests assert on it.
        HexCoor& found = game->unitStacks[x][y].Count() > 0 ? unitHex : emptyHex;
        if (found == kNoHex) found = HexCoor{x, y};
      }
    }
  }

  DispatchResult Dispatch(const std::string& message, std::uint32_t sender) {
    // Messages sent this way carry a player as their origin; the replay and mail tests call the
    // dispatcher themselves with a log origin.
    return dispatcher.DispatchActionMessage(message, MessageOrigin::Player(sender));
  }

  // A player whose side has the turn, and one whose side has not; neither is the host.
  std::uint32_t Actor() const { return game->turnState.side == 0 ? kMate : kRival; }
  std::uint32_t Idle() const { return game->turnState.side == 0 ? kRival : kMate; }

  // The hex's state as a message carries it after the hex.
  std::string StateOf(HexCoor hex) const {
    const std::string message = HexUnitsAction::Encode(*game, hex);
    // The message has the form "gX Y state", so the state begins after the second blank: "g12 7 2
    // ..." gives "2 ...". Taking it from the encoder keeps the tests in step with the message
    // format.
    const std::size_t afterY = message.find(' ', message.find(' ') + 1);
    return message.substr(afterY + 1);
  }
  // The battle as text serves as a snapshot: two equal strings mean that nothing a saved battle
  // records has changed.
  static std::string Battle(const Control& game) {
    std::ostringstream out;
    game.WriteBattle(out);
    return out.str();
  }
  static std::string HexText(HexCoor hex) { return std::to_string(hex.x) + " " + std::to_string(hex.y); }

  // Members are built in this order and destroyed in reverse. The title scope must precede the
  // game, and the dispatcher must follow the game, session, players, view and sender it is given.
  TitleScope title;
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "TarrowFord.scn");
  RemoteSession session;
  PlayerRoster players;
  RefusalView view;
  ActionSender sender{session};
  ActionDispatcher dispatcher{{*game, session, players, view, sender}};
  HexCoor unitHex = kNoHex;
  HexCoor emptyHex = kNoHex;
};

TEST_F(ActionDispatcherTest, AMoveFromThePlayerWithTheTurnIsApplied) {
  ASSERT_NE(unitHex, kNoHex);
  ASSERT_NE(emptyHex, kNoHex);
  // The stack moved to the empty hex: the message carries both hexes as they now stand.
  const std::string moved =
      "x" + HexText(unitHex) + " " + StateOf(emptyHex) + " " + HexText(emptyHex) + " " + StateOf(unitHex);
  // Counted before the dispatch, since the stack has left this hex afterwards.
  const int units = game->unitStacks[unitHex.x][unitHex.y].Count();
  const DispatchResult result = Dispatch(moved, Actor());
  EXPECT_EQ(result.status, DispatchStatus::Applied) << result.reason;
  EXPECT_EQ(result.pause, 0);  // no replay runs
  EXPECT_EQ(game->unitStacks[unitHex.x][unitHex.y].Count(), 0);
  EXPECT_EQ(game->unitStacks[emptyHex.x][emptyHex.y].Count(), units);
  EXPECT_TRUE(view.refusals.empty());
}

// Messages no player of this program sends: each is refused whole with the opcode and the
// reason, changes nothing of the game or the players, and the player is told.
TEST_F(ActionDispatcherTest, HostileMessagesAreRefusedWithTheirReasonAndChangeNothing) {
  ASSERT_NE(unitHex, kNoHex);
  const std::string unitState = StateOf(unitHex);
  // The first unit's order-of-battle path follows the unit count.
  const std::size_t pathStart = unitState.find(' ') + 1;
  std::string unknownUnit = unitState;
  // Swaps the first path, the text between the first and second blank, for one that names no unit.
  // The count before it stays correct, so the path is the one thing wrong.
  unknownUnit.replace(pathStart, unitState.find(' ', pathStart) - pathStart, "99.99.99");
  const std::string at = HexText(unitHex);
  // Using the player with the turn keeps the turn check from refusing the message first, so the
  // reason shown is that of the bad field.
  const std::uint32_t actor = Actor();
  struct Case {
    const char* what;
    std::string message;
    std::uint32_t sender;
    std::string reason;
  };
  // Host-only opcodes with bad fields come from kHost, for the same reason as the actor above; the
  // rows about the sender use the wrong player on purpose. In the first row the source half is
  // valid and would empty the hex, so it shows that a message must be checked to its end before
  // anything is changed. Numbers are tried both past the limits of the game and past what an int
  // can hold, such as 2147483648 for the timer. The long texts must be refused and not cut to fit.
  const std::vector<Case> cases = {
      {"move to an off-map hex after a good source", "x" + at + " " + unitState + " 999 3 " + StateOf(emptyHex), actor,
       "hex off the map"},
      {"melee off the map", "a-1 4", actor, "hex off the map"},
      {"hex beyond any int", "b4 99999999999 1", actor, "out of range"},
      {"command report for a third side", "n2 orders", actor, "out of range"},
      {"game state for side 7", "s7\n" + Battle(*game), actor, "out of range"},
      {"player on side 5", "d5 77 Eve", kHost, "out of range"},
      {"commander of side 2", "y1 2", kHost, "out of range"},
      {"assignments for side 3", "t3 200 0", kHost, "out of range"},
      {"move without fields", "x", actor, "no number"},
      {"hex units without their state", "g" + at, actor, "field 2"},
      {"arrival without position", "i", actor, "no number"},
      {"fire without units", "f", actor, "names no item"},
      {"objective without its value", "b" + at, actor, "no number"},
      {"weather with a field too many", "C0 0", actor, "characters after the last field"},
      {"end of phase with a field", "p now", actor, "characters after the last field"},
      {"melee with a third number", "a" + at + " 5", actor, "characters after the last field"},
      {"hex holding two thousand million units", "g" + at + " 2147483647", actor, "unit count"},
      {"unit count past any int", "g" + at + " 99999999999", actor, "unit count"},
      {"withdrawn list of a thousand million", "l999999999", actor, "unit count 999999999"},
      {"withdrawal past the schedule", "D999999", actor, "out of range"},
      {"release at a negative position", "w-5", actor, "out of range"},
      {"arrival past the schedule", "i99999 " + at, actor, "out of range"},
      {"timer past any int", "A2147483648", kHost, "out of range"},
      {"player id past 32 bits", "d0 99999999999 Eve", kHost, "out of range"},
      {"assignments counting more than the army", "t0 200 999999", kHost, "out of range"},
      {"unit of no known path", "g" + at + " " + unknownUnit, actor, "99.99.99 names no item"},
      {"assignment of no known organisation", "t0 200 1\n77.1", kHost, "names no organisation"},
      {"name that never ends", "d0 77 " + std::string(100000, 'n'), kHost, "line too long"},
      {"report that never ends", "B" + at + " " + std::string(300000, 'r'), actor, "text too long"},
      {"chat line that never ends", "c00" + std::string(5000, 'c'), kRival, "text too long"},
      {"timer from a caller", "A5", kMate, "only the host"},
      {"player list from a caller", "d0 55 Eve", kRival, "only the host"},
      {"move from the side without the turn", "a" + at, Idle(), "does not have the turn"},
      {"whole game from the side without the turn", "s0\n" + Battle(*game), Idle(), "does not have the turn"},
      {"ready for another player", "j100", kMate, "names a player other than its sender"},
      {"assignments of the other side", "t1 300 0", kMate, "Commander"},
      {"chat from no player", "c00hello", kStranger, "no player"},
  };
  // Taken once before the loop, so a change by one case also shows up in the cases after it.
  const std::string before = Battle(*game);
  for (const Case& c : cases) {
    view.refusals.clear();
    // A dispatcher of its own: each refusal is the first of its kind.
    ActionDispatcher fresh{{*game, session, players, view, sender}};
    const DispatchResult result = fresh.DispatchActionMessage(c.message, MessageOrigin::Player(c.sender));
    EXPECT_EQ(result.status, DispatchStatus::Refused) << c.what;
    EXPECT_THAT(result.reason, StartsWith(std::string("opcode '") + c.message.front() + "': ")) << c.what;
    EXPECT_THAT(result.reason, HasSubstr(c.reason)) << c.what;
    // Comparing the whole vector checks the text and also that the player is told exactly once.
    EXPECT_EQ(view.refusals, std::vector<std::string>{RefusedMessageText(result.reason)}) << c.what;
    EXPECT_EQ(Battle(*game), before) << c.what;
    EXPECT_EQ(PlayerCount(players), 3) << c.what;
  }
}

// A player who sends refused messages again and again is told of once for each opcode; a
// whole game that arrives brings the games together, and a later refusal is told again.
TEST_F(ActionDispatcherTest, RepeatedRefusalsAreToldOncePerSenderAndOpcode) {
  const std::string melee = "a" + HexText(unitHex);
  // Sixty refused messages make three different pairs of sender and opcode, so three texts are
  // expected. Both senders are callers, so "A5" is refused for either of them.
  for (int repeat = 0; repeat < 20; ++repeat) {
    EXPECT_EQ(Dispatch(melee, Idle()).status, DispatchStatus::Refused);
    EXPECT_EQ(Dispatch("A5", Idle()).status, DispatchStatus::Refused);
    EXPECT_EQ(Dispatch("A5", Actor()).status, DispatchStatus::Refused);
  }
  // Fatal, because the lines below index the first three entries.
  ASSERT_EQ(view.refusals.size(), 3U);
  EXPECT_THAT(view.refusals[0], HasSubstr("opcode 'a'"));
  EXPECT_THAT(view.refusals[1], HasSubstr("opcode 'A'"));
  EXPECT_THAT(view.refusals[2], HasSubstr("opcode 'A'"));

  // The host's whole game clears the memory of what was told. The repeated "A5" from the same
  // sender is then reported once more, as the fourth text.
  ASSERT_EQ(Dispatch(GameStateAction::Encode(*game, 0), kHost).status, DispatchStatus::Applied);
  EXPECT_EQ(Dispatch("A5", Idle()).status, DispatchStatus::Refused);
  EXPECT_EQ(view.refusals.size(), 4U);
}

TEST_F(ActionDispatcherTest, ABattleTheGameCannotReadIsRefusedAndTheGameKept) {
  const std::string before = Battle(*game);
  // The side is valid and the sender is the host, so the refusal comes from the battle text
  // itself. The snapshot below shows that a failed load leaves no half-read game behind.
  const DispatchResult result = Dispatch("s0\n17\nnot a battle", kHost);
  EXPECT_EQ(result.status, DispatchStatus::Refused);
  EXPECT_THAT(result.reason, StartsWith("opcode 's': "));
  EXPECT_EQ(Battle(*game), before);
  EXPECT_EQ(view.refusals.size(), 1U);
}

TEST_F(ActionDispatcherTest, NoOpcodeOrOneThisComputerDoesNotTakeIsIgnored) {
  const std::string before = Battle(*game);
  // Ignored differs from refused: there is no report to the player. The cases include an empty
  // message, which has no first character to look at, and a leading blank that hides the x. The
  // byte 0x80 is negative where char is signed, so it must not be used directly as a table index.
  for (const std::string message : {"", "E12", "Z", "{", "\x80x", " x1 2", "|"}) {
    const DispatchResult result = Dispatch(message, kHost);
    EXPECT_EQ(result.status, DispatchStatus::Ignored) << message;
    EXPECT_EQ(result.pause, 0) << message;
  }
  // Only the host takes join requests.
  EXPECT_EQ(Dispatch("e555 0 Eve", 555).status, DispatchStatus::Ignored);
  EXPECT_EQ(PlayerCount(players), 3);
  // Chat belongs to network play.
  session.mode = ModemMode::PlayByEmail;
  // Chat is ignored here, yet the same text from a stranger in network play is refused: the mode
  // decides first whether an opcode is taken at all.
  EXPECT_EQ(dispatcher.DispatchActionMessage("c00hello", MessageOrigin::Log()).status, DispatchStatus::Ignored);
  EXPECT_EQ(Battle(*game), before);
  EXPECT_TRUE(view.refusals.empty());
}

TEST_F(ActionDispatcherTest, AReplayIsPacedAndItsRefusedRecordsAreLeftToTheReplay) {
  session.mode = ModemMode::None;
  session.replaying = true;
  ASSERT_NE(unitHex, kNoHex);
  const std::string at = HexText(unitHex);
  struct Step {
    std::string record;
    int pause;
  };
  // The order of the records matters. The same kind of B record has no pause before the melee
  // record and kMeleePause after it, so the dispatcher has to remember that a melee came before.
  // The first record writes the hex back as it stands, which is enough to earn the move pause.
  const std::vector<Step> steps = {
      {"o" + at + " " + StateOf(unitHex), ReplayPacing::kMovePause},
      {"B" + at + " Charge!", 0},
      {"a" + at, 0},
      {"B" + at + " Repulsed", ReplayPacing::kMeleePause},
  };
  for (const Step& step : steps) {
    const DispatchResult result = dispatcher.DispatchActionMessage(step.record, MessageOrigin::Log());
    EXPECT_EQ(result.status, DispatchStatus::Applied) << step.record << ": " << result.reason;
    EXPECT_EQ(result.pause, step.pause) << step.record;
  }
  // The same message from a network player is reported to the view; from a log it is returned to
  // the caller, without a pause.
  const DispatchResult refused = dispatcher.DispatchActionMessage("a-1 4", MessageOrigin::Log());
  EXPECT_EQ(refused.status, DispatchStatus::Refused);
  EXPECT_EQ(refused.pause, 0);
  EXPECT_TRUE(view.refusals.empty());  // the replay reports its read error itself
}

}  // namespace
