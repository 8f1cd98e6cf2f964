#include "kvb/src/remote/SenderCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/DecodedActionOpcode.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"

namespace {

class SenderCheckTest : public testing::Test {
protected:
  // The host and a caller on the first side, two callers on the second; the first of each side
  // is its Commander. The stranger is no player of the session.
  static constexpr std::uint32_t kHost = 100;
  static constexpr std::uint32_t kHostsMate = 200;
  static constexpr std::uint32_t kOtherCommander = 300;
  static constexpr std::uint32_t kOtherMate = 400;
  static constexpr std::uint32_t kStranger = 999;

  SenderCheckTest() {
    session.mode = ModemMode::NetworkCaller;
    session.hostPlayerId = kHost;
    players.AddPlayer(game, "Host", 0, kHost);
    players.AddPlayer(game, "Mate", 0, kHostsMate);
    players.AddPlayer(game, "Rival", 1, kOtherCommander);
    players.AddPlayer(game, "Second", 1, kOtherMate);
  }

  std::string Refusal(const DecodedAction& action, std::uint32_t sender) const {
    return check.Refusal(action, MessageOrigin::Player(sender), session, players, game);
  }

  // Accepts the message from the sender as the dispatcher does after applying it.
  void Accept(const DecodedAction& action, std::uint32_t sender) {
    ASSERT_EQ(Refusal(action, sender), "") << char(OpcodeOfAction(action)) << " from " << sender;
    check.Accepted(action, MessageOrigin::Player(sender), players, game);
  }

  Control game;
  RemoteSession session;
  PlayerRoster players;
  SenderCheck check;
};

TEST_F(SenderCheckTest, EachRuleLetsItsSendersThroughAndRefusesTheRestWithTheReason) {
  using namespace sender_refusal;
  struct Case {
    DecodedAction action;
    std::uint32_t sender;
    int turnSide;
    std::string_view refusal;
  };
  const Case cases[] = {
      // Anyone who plays.
      {ChatAction{}, kOtherMate, 0, ""},
      {EncryptionKeyAction{}, kOtherCommander, 0, ""},
      {ChatAction{}, kStranger, 0, kNotAPlayer},
      {EncryptionKeyAction{}, kStranger, 0, kNotAPlayer},
      // A join request comes before its sender plays, but names the sender.
      {JoinRequestAction{kStranger, 0, "New"}, kStranger, 0, ""},
      {JoinRequestAction{kOtherCommander, 1, "Rival"}, kStranger, 0, kClaimedId},
      {PlayerReadyAction{kHostsMate}, kHostsMate, 1, ""},
      {PlayerReadyAction{kHostsMate}, kOtherMate, 1, kClaimedId},
      {PlayerReadyAction{kStranger}, kStranger, 0, kNotAPlayer},
      // The host's player lists and timer.
      {PlayerInfoAction{}, kHost, 1, ""},
      {SideChangeAction{}, kHost, 1, ""},
      {CommanderAction{}, kHost, 1, ""},
      {SidesSwappedAction{}, kHost, 1, ""},
      {TurnTimerAction{}, kHost, 1, ""},
      {PlayerInfoAction{}, kOtherCommander, 1, kNotTheHost},
      {TurnTimerAction{}, kHostsMate, 0, kNotTheHost},
      {CommanderAction{}, kStranger, 0, kNotAPlayer},
      // Assignments: the host, or the Commander of the side they concern.
      {OrgAssignmentsAction{1, kOtherMate, {}}, kOtherCommander, 0, ""},
      {OrgAssignmentsAction{1, kOtherMate, {}}, kHost, 0, ""},
      {OrgAssignmentsAction{1, kOtherCommander, {}}, kOtherMate, 1, kNotTheCommander},
      {OrgAssignmentsAction{0, kHostsMate, {}}, kOtherCommander, 1, kNotTheCommander},
      // The whole game: the host, or a player whose side has the turn.
      {GameStateAction{}, kHost, 1, ""},
      {GameStateAction{}, kOtherMate, 1, ""},
      {GameStateAction{}, kHostsMate, 1, kNotTheirTurn},
      // Everything that changes the game: a player whose side has the turn, the host too.
      {MoveAction{}, kOtherCommander, 1, ""},
      {FireAction{}, kOtherMate, 1, ""},
      {MoveAction{}, kHost, 1, kNotTheirTurn},
      {WeatherAction{}, kHostsMate, 1, kNotTheirTurn},
      {ReportAction{}, kStranger, 1, kNotAPlayer},
      // The phase's end and the timer's last minute: the Commander of the side with the turn,
      // or the host for its timer and computer; never another player of that side.
      {EndPhaseAction{}, kOtherCommander, 1, ""},
      {TimerWarningAction{}, kOtherCommander, 1, ""},
      {EndPhaseAction{}, kHost, 1, ""},
      {TimerWarningAction{}, kHost, 0, ""},
      {EndPhaseAction{}, kOtherMate, 1, kNotTheTurnsCommander},
      {TimerWarningAction{}, kHostsMate, 0, kNotTheTurnsCommander},
      {EndPhaseAction{}, kOtherCommander, 0, kNotTheTurnsCommander},
      {EndPhaseAction{}, kStranger, 0, kNotAPlayer},
  };
  for (const Case& c : cases) {
    game.turnState.side = c.turnSide;
    EXPECT_EQ(Refusal(c.action, c.sender), c.refusal)
        << char(OpcodeOfAction(c.action)) << " from " << c.sender << " with side " << c.turnSide << " to act";
  }
}

TEST_F(SenderCheckTest, LogRecordsComeFromTheLogsOwnerAndPass) {
  game.turnState.side = 1;
  for (const DecodedAction& action :
       {DecodedAction{TurnTimerAction{}}, DecodedAction{MoveAction{}}, DecodedAction{PlayerReadyAction{kStranger}}}) {
    EXPECT_EQ(check.Refusal(action, MessageOrigin::Log(), session, players, game), "");
  }
}

TEST_F(SenderCheckTest, ThePhaseEnderSendsItsResultsUntilTheNewTurnsSideActs) {
  game.turnState.side = 0;
  Accept(EndPhaseAction{}, kHost);
  game.turnState.side = 1;  // the phase advance gave the turn to the other side
  Accept(HexUnitsAction{}, kHost);
  Accept(CommandReportAction{}, kHost);
  // Only the player who ended the phase, not its side.
  EXPECT_EQ(Refusal(HexUnitsAction{}, kHostsMate), sender_refusal::kNotTheirTurn);
  // A chat line is no action of the new turn.
  Accept(ChatAction{}, kOtherMate);
  Accept(WeatherAction{}, kHost);
  Accept(MoveAction{}, kOtherMate);
  EXPECT_EQ(Refusal(HexUnitsAction{}, kHost), sender_refusal::kNotTheirTurn);
}

// Once both players of the second side have left, the host plays it: its moves on that side's
// turn pass on the other computers; a side-mate of the host's still does not act for it.
TEST_F(SenderCheckTest, TheHostActsForASideNoPlayerHolds) {
  game.turnState.side = 1;
  ASSERT_EQ(Refusal(MoveAction{}, kHost), sender_refusal::kNotTheirTurn);
  players.RemovePlayer(kOtherCommander);
  players.RemovePlayer(kOtherMate);
  EXPECT_EQ(Refusal(MoveAction{}, kHost), "");
  EXPECT_EQ(Refusal(GameStateAction{}, kHost), "");
  EXPECT_EQ(Refusal(MoveAction{}, kHostsMate), sender_refusal::kNotTheirTurn);
  game.turnState.side = 0;
  EXPECT_EQ(Refusal(MoveAction{}, kHost), "") << "its own side's turn";
}

}  // namespace
