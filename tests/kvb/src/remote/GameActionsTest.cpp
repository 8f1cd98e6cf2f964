#include "kvb/src/remote/GameActions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/MessageFields.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteView.h"
#include "tests/kvb/src/remote/RecordingRemoteView.h"
#include "tests/support/DemoGame.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TitleScope.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Collects what the poster sends, as the network would carry it.
class RecordingTransport : public ActionTransport {
public:
  bool SendTo(std::uint32_t, std::string_view message) override {
    messages.emplace_back(message);
    return true;
  }
  std::vector<std::string> messages;
};

std::string Battle(const Control& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

template <class Action>
ActionResult DecodeAndApply(const std::string& message, RemoteContext& context) {
  MessageReader fields(std::string_view(message).substr(1));
  const Action action = Action::Decode(fields, context.game);
  if (!fields.ok()) return {fields.Error()};
  return action.Apply(context);
}

using Applier = ActionResult (*)(const std::string&, RemoteContext&);

// Two games opened from the same battle: the sender's and the receiver's.
class GameActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    sender = OpenDemoGame(FWN_GAME_HOME, "TarrowFord.scn");
    ASSERT_TRUE(sender);
    receiver = std::make_unique<Control>();
    std::istringstream battle(Battle(*sender));
    CharString errorText;
    ASSERT_TRUE(receiver->ReadBattle(battle, errorText, true)) << errorText.str();
    ASSERT_EQ(Battle(*receiver), Battle(*sender));
    session.mode = ModemMode::NetworkHost;
  }

  RemoteContext Context() { return {*receiver, session, players, view, actionSender}; }

  // Both games the same change, as a message received earlier would have made it.
  void OnBoth(const std::function<void(Control&)>& change) {
    change(*sender);
    change(*receiver);
  }

  // The first hex of the game holding units.
  HexCoor OccupiedHex() const {
    return FirstHexWhere([&](int x, int y) { return !sender->unitStacks[x][y].IsEmpty(); });
  }
  // The first hex of the game holding units of the side.
  HexCoor FirstHexOfSide(int side) const {
    return FirstHexWhere([&](int x, int y) { return sender->HasSideUnits(x, y, side); });
  }
  HexCoor FirstHexWhere(const std::function<bool(int, int)>& holds) const {
    for (int x = 0; x < sender->grid.Width(); ++x) {
      for (int y = 0; y < sender->grid.Height(); ++y) {
        if (holds(x, y)) return HexCoor(x, y);
      }
    }
    return kNoHex;
  }

  TitleScope title;
  std::unique_ptr<Control> sender;
  std::unique_ptr<Control> receiver;
  RemoteSession session;
  PlayerRoster players;
  RecordingRemoteView view;
  ActionSender actionSender{session};
};

struct RoundTrip {
  const char* name;
  // Changes the sender's game and returns the message that tells the receiver.
  std::function<std::string(Control&)> change;
  Applier apply;
  // A fire's own message only shows it; the battle file keeps an objective's value text,
  // not the fixed values an objective message sets.
  bool changesBattle = true;
};

TEST_F(GameActionsTest, EachMessageBringsTheReceiverToTheSendersGame) {
  const HexCoor hex = OccupiedHex();
  ASSERT_NE(hex, kNoHex);
  const HexCoor next = sender->grid.Neighbors(hex.x, hex.y).front();
  const RoundTrip trips[] = {
      {"x moves a stack",
       [&](Control& game) {
         game.unitStacks[next.x][next.y] = game.unitStacks[hex.x][hex.y];
         game.unitStacks[hex.x][hex.y].Clear();
         game.UpdateHexSpotted(next.x, next.y);
         return MoveAction::Encode(game, hex, next);
       },
       &DecodeAndApply<MoveAction>},
      {"g changes units in place",
       [&](Control& game) {
         game.unitStacks[hex.x][hex.y].Head()->value.strength /= 2;
         game.meleeMarks[hex.x][hex.y] = 1;
         return HexUnitsAction::Encode(game, hex);
       },
       &DecodeAndApply<HexUnitsAction>},
      {"h takes both sides' spotting",
       [&](Control& game) {
         game.spotted[0][hex.x][hex.y] = 2;
         game.spotted[1][hex.x][hex.y] = 1;
         game.breastworks[hex.x][hex.y] = DirectionSet(3);
         return HexUnitsWithSpottingAction::Encode(game, hex);
       },
       &DecodeAndApply<HexUnitsWithSpottingAction>},
      {"o carries out an order",
       [&](Control& game) {
         game.unitStacks[hex.x][hex.y].Head()->value.facing = DirectionSet(8);
         game.UpdateHexSpotted(hex.x, hex.y);
         return UnitOrderAction::Encode(game, hex);
       },
       &DecodeAndApply<UnitOrderAction>},
      {"f shows a fire",
       [&](Control& game) {
         game.UpdateHexSpotted(hex.x, hex.y);
         return FireAction::Encode(game, game.unitStacks[hex.x][hex.y].Head()->value, hex, next);
       },
       &DecodeAndApply<FireAction>, false},
      {"a resolves a melee",
       [&](Control& game) {
         game.spotted[1 - game.turnState.side][next.x][next.y] = 1;
         return MeleeAction::Encode(next);
       },
       &DecodeAndApply<MeleeAction>},
      {"b sets an objective value",
       [&](Control& game) {
         game.objectives[hex.x][hex.y].value = {-5, -5};
         return HexControlAction::Encode(hex, -5);
       },
       &DecodeAndApply<HexControlAction>, false},
      {"i brings a reinforcement",
       [&](Control& game) {
         game.MoveToArrived(game.reinforcements.At(1), next.x, next.y);
         return UnitArrivedAction::Encode(1, next);
       },
       &DecodeAndApply<UnitArrivedAction>},
      {"r places the last arrived reinforcement",
       [&](Control& game) {
         OnBoth([](Control& both) {
           both.MoveToArrived(both.reinforcements.At(1), -1, -1);
           // The group waits in its side's list; that side has the turn.
           both.turnState.side = both.arrivedGroups[0].IsEmpty() ? 1 : 0;
         });
         game.ArrivedList(-1).Remove(game.ArrivedList(-1).At(0));
         return ReinforcementPlacedAction::Encode(0);
       },
       &DecodeAndApply<ReinforcementPlacedAction>},
      {"w carries out a release",
       [&](Control& game) {
         OnBoth([&](Control& both) {
           for (int i = 0; i < 2; ++i) {
             ReleaseEntry entry;
             entry.chance = 50 + i;
             entry.item = both.unitStacks[hex.x][hex.y].Head()->value.item;
             both.releases.Append(entry);
           }
         });
         game.releases.Remove(game.releases.At(1));
         return ReleasedAction::Encode(1);
       },
       &DecodeAndApply<ReleasedAction>},
      {"D carries out a withdrawal",
       [&](Control& game) {
         OnBoth([&](Control& both) {
           for (int i = 0; i < 2; ++i) {
             WithdrawalEntry entry;
             entry.chance = 50 + i;
             entry.item = both.unitStacks[hex.x][hex.y].Head()->value.item;
             both.AddWithdrawal(entry);
           }
         });
         game.withdrawals.Remove(game.withdrawals.At(0));
         return WithdrawnAction::Encode(0);
       },
       &DecodeAndApply<WithdrawnAction>},
      {"l replaces the units that left the map",
       [&](Control& game) {
         const MapUnit& unit = game.unitStacks[hex.x][hex.y].Head()->value;
         game.withdrawnUnits.Append(WithdrawnUnit(unit, hex, 3, true));
         game.withdrawnUnits.Append(WithdrawnUnit(unit, kNoHex, 1, false));
         return RemovedUnitsAction::Encode(game);
       },
       &DecodeAndApply<RemovedUnitsAction>},
      {"v replaces supply and losses",
       [&](Control& game) {
         game.supplyPoints[1] = 77;
         game.lossCounts.At(LossKind::Cavalry, 0) = 12;
         game.lossPoints.At(LossKind::Ships, 1) = 3;
         return SideTotalsAction::Encode(game);
       },
       &DecodeAndApply<SideTotalsAction>},
      {"C sets the weather",
       [&](Control& game) {
         game.weatherPeriod = static_cast<int>(game.GetPdtTable()->weather.size());
         return WeatherAction::Encode(game);
       },
       &DecodeAndApply<WeatherAction>},
      {"s replaces the whole game",
       [&](Control& game) {
         game.unitStacks[next.x][next.y] = game.unitStacks[hex.x][hex.y];
         game.unitStacks[hex.x][hex.y].Clear();
         game.supplyPoints[0] = 5;
         game.turnState.phase = 2;
         return GameStateAction::Encode(game, 0);
       },
       &DecodeAndApply<GameStateAction>},
  };
  for (const RoundTrip& trip : trips) {
    SCOPED_TRACE(trip.name);
    SetUp();
    const std::string message = trip.change(*sender);
    if (trip.changesBattle) {
      ASSERT_NE(Battle(*sender), Battle(*receiver)) << "the change shows in the battle";
    }
    RemoteContext context = Context();
    const ActionResult result = trip.apply(message, context);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(Battle(*receiver), Battle(*sender));
  }
  RemoteContext context = Context();
  ASSERT_EQ(DecodeAndApply<HexControlAction>(HexControlAction::Encode(hex, -5), context).error, "");
  EXPECT_EQ(receiver->objectives[hex.x][hex.y].value, (std::array<int, 2>{-5, -5}));
}

// A message that does not read whole is refused with the field and the reason, and the
// receiver's game stays as it was.
TEST_F(GameActionsTest, AMessageThatDoesNotReadChangesNothing) {
  const HexCoor hex = OccupiedHex();
  const std::string stack = HexUnitsAction::Encode(*sender, hex).substr(1);
  const std::string stackForm = stack.substr(stack.find(' ', stack.find(' ') + 1) + 1);
  const std::string onlyForm = stackForm.substr(stackForm.find(' ') + 1);
  const struct {
    std::string message;
    Applier apply;
    const char* reason;
  } cases[] = {
      {"x" + stack + " 9999 0 " + stackForm, &DecodeAndApply<MoveAction>, "field 3: hex off the map"},
      {"g" + stack + " 7", &DecodeAndApply<HexUnitsAction>, "characters after the last field"},
      {"g-1 0 " + stackForm, &DecodeAndApply<HexUnitsAction>, "field 1: hex off the map"},
      {"g0 0 2000000 " + onlyForm, &DecodeAndApply<HexUnitsAction>, "unit count 2000000 outside 0 to"},
      {"g0 0 1 9.9.9 " + onlyForm, &DecodeAndApply<HexUnitsAction>, "unit 1: "},
      {"l2147483647", &DecodeAndApply<RemovedUnitsAction>, "unit count 2147483647 outside"},
      {"l1\n9.9.9 0 0 100 0 0 0 0 0 0 4 7 1 0", &DecodeAndApply<RemovedUnitsAction>, "withdrawn unit 1: "},
      {"v1 2", &DecodeAndApply<SideTotalsAction>, "field 1: "},
      {"C99", &DecodeAndApply<WeatherAction>, "field 1: number out of range"},
      {"b0 0 1000001", &DecodeAndApply<HexControlAction>, "field 2: number out of range"},
      {"r0", &DecodeAndApply<ReinforcementPlacedAction>, "field 1: number out of range"},
      {"w" + std::to_string(receiver->releases.Count() + 1), &DecodeAndApply<ReleasedAction>,
       "field 1: number out of range"},
      {"D-1", &DecodeAndApply<WithdrawnAction>, "field 1: number out of range"},
      {"i99999 0 0", &DecodeAndApply<UnitArrivedAction>, "field 1: number out of range"},
      {"a3", &DecodeAndApply<MeleeAction>, "field 1: no number"},
      {"f9.9.9 0 0 100 0 0 0 0 0 0 0 0 9.9.9 0 0 100 0 0 0 0 0 0 1 1", &DecodeAndApply<FireAction>, "field 1: "},
      {"s2\n", &DecodeAndApply<GameStateAction>, "field 1: number out of range"},
      {"p ", &DecodeAndApply<EndPhaseAction>, "characters after the last field"},
  };
  const std::string before = Battle(*receiver);
  for (const auto& [message, apply, reason] : cases) {
    SCOPED_TRACE(message.substr(0, 60));
    RemoteContext context = Context();
    EXPECT_THAT(apply(message, context).error, HasSubstr(reason));
    EXPECT_EQ(Battle(*receiver), before);
  }
  EXPECT_THAT(view.calls, ElementsAre()) << "nothing is shown either";
}

// The battle names its map, order of battle and parameter file: a game state whose names
// leave the game home is refused by the game's reader, which keeps the game as it was. The
// refusal names the file and why, and is the only message.
TEST_F(GameActionsTest, AGameStateNamingFilesOutsideTheGameHomeIsRefused) {
  const std::string battle = Battle(*sender);
  const std::string map = "HarlCrossing.map";
  ASSERT_NE(battle.find(map), std::string::npos);
  const std::string before = Battle(*receiver);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"../../x", "leaves"}, {"/etc/passwd", "is absolute"}, {"Maps/../../x", "leaves"}};
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    const RecordingMessageSink boxes;
    std::string hostile = battle;
    hostile.replace(hostile.find(map), map.size(), name);
    RemoteContext context = Context();
    const ActionResult result = DecodeAndApply<GameStateAction>("s1\n" + hostile, context);
    EXPECT_THAT(result.error, AllOf(HasSubstr("Map open file error: "), HasSubstr(name), HasSubstr(reason)));
    EXPECT_THAT(boxes.Messages(), ElementsAre());
    EXPECT_EQ(Battle(*receiver), before);
    EXPECT_THAT(view.calls, ElementsAre("release shown game", "game read back"))
        << "the windows let go of the old items and list the game read back";
    view.calls.clear();
  }
}

// Side and fog of war after a whole game arrives: a caller of the other side takes the
// sender's other side, and the fog of war the state gave that side goes to its opponent.
TEST_F(GameActionsTest, AGameStateGivesTheReceiverTheSendersOtherSide) {
  sender->SetAutomatic(1, true);
  session.sameSide = false;
  session.localSide = 0;
  RemoteContext context = Context();
  ASSERT_EQ(DecodeAndApply<GameStateAction>(GameStateAction::Encode(*sender, 0), context).error, "");
  EXPECT_EQ(session.localSide, 1);
  EXPECT_FALSE(receiver->IsAutomaticWithFow(1));
  EXPECT_TRUE(receiver->IsAutomaticWithFow(0));
  EXPECT_THAT(view.calls, ElementsAre("release shown game", "refresh remote state", "game opened"));
}

// A bar in a free text of the battle (a script's name) would end the game's log record early:
// the whole game is written with a slash for it, and arrives as one record.
TEST_F(GameActionsTest, AGameStateWithABarInANameIsOneLogRecord) {
  sender->aiScripts.front().name = "Hold|the ford";
  std::ostringstream log;
  ASSERT_TRUE(AppendToActionLog(log, GameStateAction::Encode(*sender, 0)));
  std::istringstream written(log.str());
  std::string record;
  ASSERT_EQ(ReadLogRecord(written, record), LogRecordRead::Record);
  RemoteContext context = Context();
  ASSERT_EQ(DecodeAndApply<GameStateAction>(record, context).error, "");
  EXPECT_EQ(receiver->aiScripts.front().name.str(), std::string("Hold/the ford"));
}

// The frame opens a game that arrived whole; a game it cannot open fails the message, so a
// replay ends with its read error and a network player is told.
TEST_F(GameActionsTest, AGameStateTheWindowCannotOpenIsRefused) {
  view.opensGame = false;
  RemoteContext context = Context();
  EXPECT_EQ(DecodeAndApply<GameStateAction>(GameStateAction::Encode(*sender, 0), context).error, kGameNotOpened);
}

// What the window is asked to show: a move the local player may see is redrawn, or scrolled
// to when it is the other side's; the end of a phase ends it here.
TEST_F(GameActionsTest, TheViewIsAskedToShowTheAction) {
  const HexCoor hex = OccupiedHex();
  const HexCoor next = sender->grid.Neighbors(hex.x, hex.y).front();
  const std::string move = MoveAction::Encode(*sender, hex, next);
  session.localSide = sender->turnState.side;
  RemoteContext context = Context();
  ASSERT_EQ(DecodeAndApply<MoveAction>(move, context).error, "");
  const std::string from = RecordingRemoteView::HexText(hex);
  const std::string to = RecordingRemoteView::HexText(next);
  EXPECT_THAT(view.calls, ElementsAre("redraw hex " + from, "redraw hex " + to, "modified"));

  view.calls.clear();
  session.localSide = 1 - sender->turnState.side;
  ASSERT_EQ(DecodeAndApply<MoveAction>(move, context).error, "");
  EXPECT_THAT(view.calls, ElementsAre("redraw hex " + from, "scroll to " + to, "modified"));

  view.calls.clear();
  ASSERT_EQ(DecodeAndApply<FireAction>(FireAction::Encode(*sender, sender->unitStacks[hex.x][hex.y].Head()->value,
                                                         hex, next),
                                       context)
                .error,
            "");
  EXPECT_THAT(view.calls, ElementsAre("draw fire line", "scroll to " + to, "fire effect " + from,
                                      "remove fire line " + from, "modified"));
  EXPECT_EQ(receiver->currentFiringHex, kNoHex) << "the line is gone once shown";

  view.calls.clear();
  ASSERT_EQ(DecodeAndApply<EndPhaseAction>(EndPhaseAction::Encode(), context).error, "");
  EXPECT_THAT(view.calls, ElementsAre("end phase"));
}

// With the opponent hidden by fog of war, the receiver shows his move as the receiver's own
// side has seen it: the opponent's grid marks the hex he leaves as his own, yet the local
// player has not seen it and is not taken there; the hex he enters the local side has seen.
TEST_F(GameActionsTest, AnOpponentsMoveUnderFogIsShownAsTheLocalSideSeesIt) {
  const int phasing = receiver->turnState.side;
  const int local = 1 - phasing;
  const HexCoor from = FirstHexOfSide(phasing);
  ASSERT_NE(from, kNoHex);
  HexCoor to = kNoHex;
  for (const HexCoor hex : receiver->grid.Neighbors(from.x, from.y)) {
    if (!receiver->HasSideUnits(hex.x, hex.y, local)) to = hex;
  }
  ASSERT_NE(to, kNoHex);
  const std::string move = MoveAction::Encode(*sender, from, to);
  receiver->SetFogOfWar(phasing, true);
  session.localSide = local;
  for (const HexCoor hex : {from, to}) {
    receiver->spotted[phasing][hex.x][hex.y] = 0;
    receiver->spotted[local][hex.x][hex.y] = 0;
  }
  receiver->spotted[phasing][from.x][from.y] = 1;
  receiver->spotted[local][to.x][to.y] = 1;

  RemoteContext context = Context();
  ASSERT_EQ(DecodeAndApply<MoveAction>(move, context).error, "");
  EXPECT_THAT(view.calls, ElementsAre("scroll to " + RecordingRemoteView::HexText(to), "modified"));
  EXPECT_TRUE(IsActionVisible(session, *receiver, to));
  EXPECT_FALSE(IsActionVisible(session, *receiver, from));
}

// The posting entry points send nothing without a remote mode, and a fire sends the fire,
// both hexes, the withdrawn units and the totals, in that order.
TEST_F(GameActionsTest, PostingSendsTheMessagesOfTheAction) {
  RecordingTransport transport;
  actionSender.SetTransport(&transport);
  ActionPoster poster(*sender, session, actionSender);
  const HexCoor hex = OccupiedHex();
  const HexCoor next = sender->grid.Neighbors(hex.x, hex.y).front();
  const MapUnit& firer = sender->unitStacks[hex.x][hex.y].Head()->value;

  session.mode = ModemMode::None;
  poster.PostFire(firer, hex, next);
  poster.SendGameState();
  EXPECT_THAT(transport.messages, ElementsAre());

  session.mode = ModemMode::NetworkCaller;
  poster.PostFire(firer, hex, next);
  std::string opcodes;
  for (const std::string& message : transport.messages) opcodes += message.front();
  EXPECT_EQ(opcodes, "fgglv");
  EXPECT_EQ(transport.messages[1], HexUnitsAction::Encode(*sender, hex));
  EXPECT_EQ(transport.messages[2], HexUnitsAction::Encode(*sender, next));

  transport.messages.clear();
  poster.PostMelee(hex);
  opcodes.clear();
  for (const std::string& message : transport.messages) opcodes += message.front();
  EXPECT_EQ(opcodes, "a" + std::string(sender->grid.Neighbors(hex.x, hex.y).size(), 'g') + "glv");
}

}  // namespace
