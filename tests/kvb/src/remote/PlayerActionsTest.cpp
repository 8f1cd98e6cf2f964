/*
 * Checks the messages about players, sides, reports, chat and the turn timer at three stages: the
 * text an action encodes to, what that text decodes to or the error it gives, and what applying it
 * does on one computer. Decoded drops the opcode letter and reads the fields against the demo
 * battle; Receiver::Receive then applies the action to a session, player lists, view and transport
 * of its own. Results are read from that state, from the view's ordered list of calls and from
 * what the transport noted. The Receivers work on the battle that RemoteTestGame returns, so the
 * test that changes its fog settings puts them back.
 */
#include "kvb/src/remote/PlayerActions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/ControlIcon.h"
#include "kvb/src/remote/MessageFields.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "tests/kvb/src/remote/AddressedTransport.h"
#include "tests/kvb/src/remote/RecordingRemoteView.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

using Strings = std::vector<std::string>;

// It lies between 2147483647 and 4294967295, so an id that went through a signed int on its way
// would not come back the same.
constexpr std::uint32_t kBigId = 4000000000U;  // above the largest int

// Builds the entry the recording view notes for a message box: caption "Timer Message" and text
// "Timer has been canceled" give "message [Timer Message] Timer has been canceled". The format has
// to match the view's, since whole entries are compared.
std::string Message(std::string_view caption, std::string_view text) {
  return "message [" + std::string(caption) + "] " + std::string(text);
}

std::string MultiPlayerMessage(std::string_view text) { return Message(remote_text::kMultiPlayerCaption, text); }

// Decodes a message (its opcode letter first), expecting it to read.
template <class Action>
Action Decoded(const std::string& message) {
  // Skips the opcode letter, so "A45" is read as "45" and "z" as no fields at all. The message
  // must hold at least that letter, as substr(1) of an empty view throws. The reader looks into
  // the caller's string, which outlives it here.
  MessageReader fields(std::string_view(message).substr(1));
  // Decode returns an action even when a field fails; the failure stays in the reader, so ok()
  // means something only after this call.
  Action action = Action::Decode(fields, RemoteTestGame());
  EXPECT_TRUE(fields.ok()) << message << ": " << fields.Error();
  return action;
}

// A computer receiving messages: its session, player lists and view over the demo battle.
struct Receiver {
  // The local player is not entered in the player lists here; a test whose outcome depends on the
  // lists calls Enter for it or sends its player record.
  explicit Receiver(ModemMode mode, std::uint32_t localId = 1, int localSide = 0) {
    session.mode = mode;
    session.localPlayerId = localId;
    session.localSide = localSide;
    // The host starts with the flag set. A caller starts as a player of the other side, and a test
    // that wants one on the host's side sets the flag itself.
    session.sameSide = mode == ModemMode::NetworkHost;
    // The sender keeps a pointer to this object's own transport, so a Receiver has to stay where
    // it was built.
    sender.SetTransport(&transport);
  }

  // Runs a message the whole way a received one goes: decoded with its errors reported, then
  // applied. The result carries a refusal's error or whether a label was shown, for tests that ask
  // for them.
  template <class Action>
  ActionResult Receive(const std::string& message) {
    // No origin is given, so the action cannot tell which player sent it. The test of side-only
    // chat lines builds its own context for that reason.
    RemoteContext context{RemoteTestGame(), session, players, view, sender};
    return Decoded<Action>(message).Apply(context);
  }
  // Puts a player straight into the lists without a message, so neither the view nor the transport
  // notes anything. The order of the calls matters: the first player entered on a side holds its
  // first place, the Commander's.
  void Enter(const std::string& name, int side, std::uint32_t id) {
    players.AddPlayer(RemoteTestGame(), name, side, id);
  }

  RemoteSession session;
  PlayerRoster players;
  RecordingRemoteView view;
  // Notes the messages sent, each with the id it is addressed to, and the ids of the callers
  // entered into the session.
  AddressedTransport transport;
  // Members are built in the order they are declared, so session has to stand above the sender
  // that is made from it.
  ActionSender sender{session};
};

// The texts are written out because a round trip alone would not notice a changed layout: an
// encoder and a decoder altered alike would still agree with each other, but not with a program
// that keeps the old layout.
TEST(PlayerActions, MessagesHaveTheirLayout) {
  EXPECT_EQ(TurnTimerAction::Encode(5), "A5");
  EXPECT_EQ(TimerWarningAction::Encode(), "z");
  // The free text comes last, after a single blank, so it can hold blanks and line breaks of its
  // own without being taken for further fields.
  EXPECT_EQ(ReportAction::Encode({3, 4}, "Volley"), "B3 4 Volley");
  EXPECT_EQ(MessageAction::Encode("Hello"), "mHello");
  EXPECT_EQ(CommandReportAction::Encode(1, "Orders"), "n1 Orders");
  // The two digits stand side by side with no blank: first whether the line is for one side, then
  // the sender's same-side flag. True and false give "10", and the line follows at once.
  EXPECT_EQ(ChatAction::Encode(true, false, "(Ann): hi"), "c10(Ann): hi");
  EXPECT_EQ(PlayerInfoAction::Encode(1, kBigId, "Ann"), "d1 4000000000 Ann");
  EXPECT_EQ(JoinRequestAction::Encode(42, 0, "Ann"), "e42 0 Ann");
  EXPECT_EQ(PlayerReadyAction::Encode(kBigId), "j4000000000");
  EXPECT_EQ(EncryptionKeyAction::Encode("secret"), "ksecret");
  EXPECT_EQ(SidesSwappedAction::Encode(), "q");
  EXPECT_EQ(SideChangeAction::Encode(0, 9, "Bob"), "u0 9 Bob");
  EXPECT_EQ(CommanderAction::Encode(2, 1), "y2 1");
  // The fields are the side, the player's id and the number of organisations. With none to list
  // the message ends at the count; otherwise a line break and the paths follow.
  EXPECT_EQ(OrgAssignmentsAction::Encode(RemoteTestGame(), 1, 9, {}), "t1 9 0");
}

TEST(PlayerActions, EveryMessageDecodesToWhatItWasEncodedFrom) {
  const Control& game = RemoteTestGame();
  // The last column and row are the largest coordinates on the map. The refused case
  // "ReportOffTheMap" uses the column one further, so the two fix the edge from both sides.
  const HexCoor corner{game.grid.Width() - 1, game.grid.Height() - 1};
  EXPECT_EQ(Decoded<TurnTimerAction>(TurnTimerAction::Encode(player_field::kMaxTurnTimerMinutes)).minutes,
            player_field::kMaxTurnTimerMinutes);
  // These two messages have no fields, so there is nothing to compare; the check is the one inside
  // Decoded, that the reader met no error.
  Decoded<TimerWarningAction>(TimerWarningAction::Encode());
  Decoded<SidesSwappedAction>(SidesSwappedAction::Encode());

  const ReportAction report = Decoded<ReportAction>(ReportAction::Encode(corner, "Volley\n 2 men lost\n"));
  EXPECT_EQ(report.hex, corner);
  EXPECT_EQ(report.text, "Volley\n 2 men lost\n");
  EXPECT_EQ(Decoded<MessageAction>(MessageAction::Encode("a\nb")).text, "a\nb");
  // The text begins with a blank of its own, so the message holds two after the side. One is taken
  // as the separator and the other must survive, as must the blank at the end.
  const CommandReportAction command = Decoded<CommandReportAction>(CommandReportAction::Encode(1, " x\ny "));
  EXPECT_EQ(command.side, 1);
  EXPECT_EQ(command.text, " x\ny ");

  // The line holds digits too: "c01Ann: 10 more" must give up just its first two characters as
  // flags.
  const ChatAction chat = Decoded<ChatAction>(ChatAction::Encode(false, true, "Ann: 10 more"));
  EXPECT_FALSE(chat.sideOnly);
  EXPECT_TRUE(chat.senderSameSide);
  EXPECT_EQ(chat.line, "Ann: 10 more");

  const PlayerInfoAction info = Decoded<PlayerInfoAction>(PlayerInfoAction::Encode(1, kBigId, "Ann Lee"));
  // Comparing tuples checks the fields together. The literal is a char pointer, but it is compared
  // with a std::string and so by its content.
  EXPECT_EQ(std::tie(info.side, info.playerId, info.name), std::tuple(1, kBigId, "Ann Lee"));
  const JoinRequestAction join = Decoded<JoinRequestAction>(JoinRequestAction::Encode(kBigId, 1, "Bob"));
  EXPECT_EQ(std::tie(join.playerId, join.side, join.name), std::tuple(kBigId, 1, "Bob"));
  // An empty name is allowed as long as the separator before it is there; the join request "e5 0",
  // which ends without one, is refused below.
  const SideChangeAction change = Decoded<SideChangeAction>(SideChangeAction::Encode(0, 7, ""));
  EXPECT_EQ(std::tie(change.side, change.playerId, change.name), std::tuple(0, 7U, ""));
  // 4294967295 is the largest 32-bit id; the next number, 4294967296, is the refused case
  // "ReadyIdOverflow".
  EXPECT_EQ(Decoded<PlayerReadyAction>(PlayerReadyAction::Encode(4294967295U)).playerId, 4294967295U);
  EXPECT_EQ(Decoded<EncryptionKeyAction>(EncryptionKeyAction::Encode("k3y with blanks")).key, "k3y with blanks");
  // The highest position decodes whether or not a player stands there. Decoding checks the range,
  // and an empty place is refused when the action is applied.
  const CommanderAction commander = Decoded<CommanderAction>(CommanderAction::Encode(PlayerRoster::kMaxPlayers, 1));
  EXPECT_EQ(std::tie(commander.position, commander.side), std::tuple(PlayerRoster::kMaxPlayers, 1));

  // Every organisation of a side, the deepest included, travels by its path.
  const std::vector<const Item*> side1 = OrganisationsOfSide(game, 1);
  const std::string assignments = OrgAssignmentsAction::Encode(game, 1, kBigId, side1);
  // The count stands on the first line, followed by a line break and then the paths.
  EXPECT_TRUE(assignments.starts_with("t1 4000000000 " + std::to_string(side1.size()) + "\n")) << assignments;
  const OrgAssignmentsAction decoded = Decoded<OrgAssignmentsAction>(assignments);
  EXPECT_EQ(std::tie(decoded.side, decoded.playerId), std::tuple(1, kBigId));
  // The pointers themselves are compared: each path must lead back to the same item of the same
  // battle, in the order sent. Decoding against another battle object would fail here.
  EXPECT_EQ(decoded.organisations, side1);
}

// A "|" ends a record in the action log, so typed texts have it replaced by "/". A name is also
// cut at its first line break, turning "A|B\nsecond line" into "A/B", while a report keeps its
// line breaks. The key is left alone, since a changed character would make it a different key.
TEST(PlayerActions, TypedTextsCannotBreakALogRecordButTheKeyGoesAsTyped) {
  EXPECT_EQ(Decoded<PlayerInfoAction>(PlayerInfoAction::Encode(0, 5, "A|B\nsecond line")).name, "A/B");
  EXPECT_EQ(Decoded<ChatAction>(ChatAction::Encode(false, false, "x|y")).line, "x/y");
  EXPECT_EQ(Decoded<ReportAction>(ReportAction::Encode({1, 1}, "|\n|")).text, "/\n/");
  EXPECT_EQ(EncryptionKeyAction::Encode("a|b"), "ka|b");
}

// One message that must not decode: the decoder it goes to and the first failure.
struct RefusedCase {
  // It becomes part of the test's name, so it may hold just letters, digits and underscores, and
  // must be unique in the table.
  const char* name;
  std::string message;
  std::function<std::string(const std::string&)> decode;  // the reader's error
  // The full expected text, built from the number of the field that failed first, counted from 1,
  // and the reason.
  std::string error;
};

// Makes googletest print the case's name in a failure instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

// Wraps the decoder of one action type in a plain function type, so that a single table can hold
// cases for different actions. Unlike Decoded it expects a failure: the decoded action is dropped
// and the reader's error returned.
template <class Action>
std::function<std::string(const std::string&)> DecodeAs() {
  return [](const std::string& message) {
    MessageReader fields(std::string_view(message).substr(1));
    Action::Decode(fields, RemoteTestGame());
    return fields.Error();
  };
}

// A path of the order of battle that is no organisation of the side.
std::string PathOf(const Item* item) { return RemoteTestGame().orderOfBattle->ItemPath(item).c_str(); }

// Gives an item that has a valid path but is no organisation. The demo battle must hold at least
// one unit, as the head of the list is used unchecked.
const Item* AUnit() {
  LinkedList<Item*> units;
  RemoteTestGame().orderOfBattle->CollectUnits(units);
  return units.Head()->value;
}

// A function and not a constant table, because several limits are taken from the demo battle and
// the player lists. It runs while the tests are being registered, before the first of them starts.
// Field numbers go on past the last good field: "A5 5" has one good field, so the surplus is
// reported as field 2. In "t0 5 2\n1" the side, id and count are fields 1 to 3, the one path is
// field 4, and the missing second path is field 5.
std::vector<RefusedCase> RefusedCases() {
  using namespace field_error;
  using namespace player_refusal;
  // The organisations of both sides together are the most a message may announce. One more is
  // refused at field 3, the count itself, before a path is looked for.
  const int organisations =
      int(OrganisationsOfSide(RemoteTestGame(), 0).size() + OrganisationsOfSide(RemoteTestGame(), 1).size());
  // A real organisation, but of side 1: sent in a message for side 0 it must fail because of its
  // side, not because the path is unknown.
  const std::string side1Path = PathOf(OrganisationsOfSide(RemoteTestGame(), 1).front());
  // Columns count from 0, so the width itself is the first column off the map.
  const std::string offMap = std::to_string(RemoteTestGame().grid.Width()) + " 0";
  // One character over the limit, as are the key, chat line and path cases, so that a limit off by
  // one would show.
  const std::string longName(player_field::kMaxNameLength + 1, 'n');
  const std::string longKey(player_field::kMaxEncryptionKeyLength + 1, 'k');
  // One minute more than the value the round trip above accepts.
  const std::string minutes = std::to_string(player_field::kMaxTurnTimerMinutes + 1);
  return {
      {"TimerNegative", "A-1", DecodeAs<TurnTimerAction>(), FieldError(1, kOutOfRange)},
      {"TimerPastAnIntOfMilliseconds", "A" + minutes, DecodeAs<TurnTimerAction>(), FieldError(1, kOutOfRange)},
      {"TimerTrailing", "A5 5", DecodeAs<TurnTimerAction>(), FieldError(2, kTrailing)},
      {"WarningWithAField", "z1", DecodeAs<TimerWarningAction>(), FieldError(1, kTrailing)},
      {"ReportOffTheMap", "B" + offMap + " text", DecodeAs<ReportAction>(), FieldError(1, kOffMap)},
      {"ReportWithoutHex", "Btext", DecodeAs<ReportAction>(), FieldError(1, kNoNumber)},
      {"CommandReportBadSide", "n2 text", DecodeAs<CommandReportAction>(), FieldError(1, kOutOfRange)},
      {"ChatEmpty", "c", DecodeAs<ChatAction>(), FieldError(1, kChatWithoutDigits)},
      {"ChatOneDigit", "c1", DecodeAs<ChatAction>(), FieldError(1, kChatWithoutDigits)},
      {"ChatDigitTwo", "c21hi", DecodeAs<ChatAction>(), FieldError(1, kChatDigit)},
      {"ChatLetter", "c1xhi", DecodeAs<ChatAction>(), FieldError(1, kChatDigit)},
      {"ChatTooLong", "c11" + std::string(player_field::kMaxChatLineLength + 1, 'c'), DecodeAs<ChatAction>(),
       FieldError(1, kTextTooLong)},
      {"PlayerSideNegative", "d-1 5 Ann", DecodeAs<PlayerInfoAction>(), FieldError(1, kOutOfRange)},
      {"PlayerNegativeId", "d0 -5 Ann", DecodeAs<PlayerInfoAction>(), FieldError(2, kNegativePlayerId)},
      {"PlayerNameTooLong", "d0 5 " + longName, DecodeAs<PlayerInfoAction>(), FieldError(3, kLineTooLong)},
      {"PlayerSecondLine", "d0 5 Ann\nmore", DecodeAs<PlayerInfoAction>(), FieldError(4, kTrailing)},
      {"JoinSideTwo", "e5 2 Ann", DecodeAs<JoinRequestAction>(), FieldError(2, kOutOfRange)},
      {"JoinWithoutName", "e5 0", DecodeAs<JoinRequestAction>(), FieldError(3, kNoSeparator)},
      {"ReadyIdOverflow", "j4294967296", DecodeAs<PlayerReadyAction>(), FieldError(1, kOutOfRange)},
      {"KeyTooLong", "k" + longKey, DecodeAs<EncryptionKeyAction>(), FieldError(1, kTextTooLong)},
      {"SwappedWithAField", "q0", DecodeAs<SidesSwappedAction>(), FieldError(1, kTrailing)},
      {"AssignmentsSideTwo", "t2 5 0", DecodeAs<OrgAssignmentsAction>(), FieldError(1, kOutOfRange)},
      {"AssignmentsHugeCount", "t0 5 2000000000\n1", DecodeAs<OrgAssignmentsAction>(), FieldError(3, kOutOfRange)},
      {"AssignmentsMoreThanTheBattleHolds", "t0 5 " + std::to_string(organisations + 1),
       DecodeAs<OrgAssignmentsAction>(), FieldError(3, kOutOfRange)},
      {"AssignmentsCountShort", "t0 5 2\n1", DecodeAs<OrgAssignmentsAction>(), FieldError(5, kNoSeparator)},
      {"AssignmentsUnknownPath", "t0 5 1\n999.1", DecodeAs<OrgAssignmentsAction>(), FieldError(4, kNotAnOrganisation)},
      {"AssignmentsOtherSide", "t0 5 1\n" + side1Path, DecodeAs<OrgAssignmentsAction>(),
       FieldError(4, kNotAnOrganisation)},
      {"AssignmentsAUnit", "t0 5 1\n" + PathOf(AUnit()), DecodeAs<OrgAssignmentsAction>(),
       FieldError(4, kNotAnOrganisation)},
      {"AssignmentsNoItem", "t0 5 1\n0", DecodeAs<OrgAssignmentsAction>(), FieldError(4, kNotAnOrganisation)},
      {"AssignmentsPathTooLong", "t0 5 1\n" + std::string(kMaxItemPathLength + 1, '1'),
       DecodeAs<OrgAssignmentsAction>(), FieldError(4, kLineTooLong)},
      {"SideChangeBadSide", "u7 5 Ann", DecodeAs<SideChangeAction>(), FieldError(1, kOutOfRange)},
      {"CommanderPositionZero", "y0 0", DecodeAs<CommanderAction>(), FieldError(1, kOutOfRange)},
      {"CommanderPastTheSession", "y" + std::to_string(PlayerRoster::kMaxPlayers + 1) + " 0",
       DecodeAs<CommanderAction>(), FieldError(1, kOutOfRange)},
      {"CommanderWithoutSide", "y2", DecodeAs<CommanderAction>(), FieldError(2, kNoNumber)},
  };
}

// Each row of the table runs as a test of its own, so one wrong message does not hide the others.
class RefusedMessages : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMessages, FailWithTheFieldAndReason) {
  const RefusedCase& refused = GetParam();
  EXPECT_EQ(refused.decode(refused.message), refused.error);
}

// The suffix comes from the case's name, so a failure names the message kind instead of a number.
INSTANTIATE_TEST_SUITE_P(PlayerActions, RefusedMessages, testing::ValuesIn(RefusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Zero minutes cancels the timer. Each message refreshes the remote state first and then tells the
// player, and the comparison holds the view to that order.
TEST(PlayerActions, TheTurnTimerIsSetOrCanceledAndThePlayerTold) {
  Receiver caller(ModemMode::NetworkCaller);
  caller.Receive<TurnTimerAction>(TurnTimerAction::Encode(45));
  EXPECT_EQ(caller.session.turnTimerMinutes, 45);
  caller.Receive<TurnTimerAction>(TurnTimerAction::Encode(0));
  EXPECT_EQ(caller.session.turnTimerMinutes, 0);
  EXPECT_EQ(caller.view.calls,
            (Strings{"refresh remote state", Message("Timer Message", "Timer has been set to 45 minutes"),
                     "refresh remote state", Message("Timer Message", "Timer has been canceled")}));
}

// The message carries no fields, so the icon follows from the receiver's own side: the computer
// whose side has the turn shows the local icon, the other the remote one. Sides are 0 and 1, which
// is why 1 minus the side gives the opponent.
TEST(PlayerActions, TheTimerWarningShowsWhoHasControlInTheLastMinute) {
  const Control& game = RemoteTestGame();
  Receiver turn(ModemMode::NetworkCaller, 1, game.turnState.side);
  Receiver waiting(ModemMode::NetworkCaller, 1, 1 - game.turnState.side);
  turn.Receive<TimerWarningAction>("z");
  waiting.Receive<TimerWarningAction>("z");
  EXPECT_EQ(turn.view.calls, Strings{"control icon " + std::to_string(control_icon::kLocalLastMinute)});
  EXPECT_EQ(waiting.view.calls, Strings{"control icon " + std::to_string(control_icon::kRemoteLastMinute)});
}

// A line break decides: "Volley" becomes a label at hex 3 4, while "Volley\n2 lost" opens a
// report. A plain message has no hex to put a label on, so even the one line "Hello" goes to the
// report window. The mode then picks the form: a window in network play, nothing while recording,
// a dialog otherwise.
TEST(PlayerActions, AOneLineReportIsALabelALongerOneAReportByMode) {
  Receiver network(ModemMode::NetworkCaller);
  EXPECT_TRUE(network.Receive<ReportAction>("B3 4 Volley").labelShown);
  EXPECT_FALSE(network.Receive<ReportAction>("B3 4 Volley\n2 lost").labelShown);
  network.Receive<MessageAction>("mHello");
  EXPECT_EQ(network.view.calls,
            (Strings{"label 3 4: Volley", "report window: Volley\n2 lost", "report window: Hello"}));

  Receiver recording(ModemMode::Record);
  recording.Receive<ReportAction>("B3 4 Volley\n2 lost");
  EXPECT_TRUE(recording.view.calls.empty());

  for (const ModemMode mode : {ModemMode::PlayByEmail, ModemMode::HotSeat, ModemMode::None}) {
    Receiver replay(mode);
    replay.Receive<ReportAction>("B3 4 Volley\n2 lost");
    // Cancel turns the report dialogs off until the next replay starts.
    replay.view.reportDialogAnswer = false;
    // This dialog still appears, and its answer clears showReplayReports and stops the auto-close.
    // The report after it therefore leaves no entry in the calls.
    replay.Receive<MessageAction>("mHello\nthere");
    replay.Receive<ReportAction>("B3 4 Volley\n3 lost");
    EXPECT_FALSE(replay.session.showReplayReports);
    EXPECT_EQ(replay.view.calls,
              (Strings{"report dialog: Volley\n2 lost", "report dialog: Hello\nthere", "stop report auto-close"}))
        << int(mode);
  }
}

// The receiver plays side 1, so the report for side 0 leaves no entry at all.
TEST(PlayerActions, ACommandReportShowsOnlyOnItsSide) {
  Receiver side1(ModemMode::NetworkCaller, 1, 1);
  side1.Receive<CommandReportAction>("n0 For side 0");
  side1.Receive<CommandReportAction>("n1 For side 1\nline 2");
  EXPECT_EQ(side1.view.calls, Strings{"command report 1: For side 1\nline 2"});
}

// One chat line and one receiver: the line's two digits, the receiver's own same-side flag, and
// whether the line should appear.
struct ChatCase {
  const char* digits;
  bool receiverSameSide;
  bool shown;
};

// A first digit of 0 is for everyone. With 1 the line appears when the second digit equals the
// receiver's flag, so "10" reaches a receiver whose flag is false: both are then on the side the
// host does not play.
TEST(PlayerActions, AChatLineForOneSideReachesOnlyThatSide) {
  const ChatCase cases[] = {
      {"00", false, true}, {"00", true, true},   {"01", false, true}, {"01", true, true},
      {"11", true, true},  {"11", false, false}, {"10", false, true}, {"10", true, false},
  };
  for (const ChatCase& chat : cases) {
    Receiver receiver(ModemMode::NetworkCaller);
    receiver.session.sameSide = chat.receiverSameSide;
    receiver.Receive<ChatAction>(std::string("c") + chat.digits + "(Ann): go");
    EXPECT_EQ(receiver.view.calls, chat.shown ? Strings{"chat: (Ann): go"} : Strings{})
        << chat.digits << " to same side " << chat.receiverSameSide;
  }
  // Chat lines are network play's alone: a log's are skipped.
  Receiver email(ModemMode::PlayByEmail);
  email.Receive<ChatAction>("c00Ann: hi");
  EXPECT_TRUE(email.view.calls.empty());
}

// After a migration to a host of the other side, a newcomer on the host's side holds the
// same-side flag its older side-mates do not: a player's side-only line goes by the side the
// lists hold the sender on, whatever digit it carries.
TEST(PlayerActions, ASideOnlyLineFromAPlayerGoesByTheSendersSideInTheLists) {
  constexpr std::uint32_t kNewcomer = 1;
  constexpr std::uint32_t kOlderMate = 5;
  constexpr std::uint32_t kEnemy = 6;
  // The newcomer plays side 1 with its flag set, so by the digits alone it would accept "11" and
  // drop "10". The cases below contradict that on purpose.
  Receiver newcomer(ModemMode::NetworkCaller, kNewcomer, 1);
  newcomer.session.sameSide = true;
  newcomer.Enter("New", 1, kNewcomer);
  newcomer.Enter("Old", 1, kOlderMate);
  newcomer.Enter("Foe", 0, kEnemy);
  // Player 5 is listed on side 1, so its "10" is shown despite the digit. Player 6 is on side 0,
  // so its "11" is dropped, though its "00" for everyone still arrives. Player 99 is in no list
  // and its side-only line is dropped as well.
  const struct {
    std::uint32_t sender;
    const char* digits;
    bool shown;
  } cases[] = {
      {kOlderMate, "10", true}, {kOlderMate, "11", true}, {kEnemy, "11", false},
      {kEnemy, "10", false},    {kEnemy, "00", true},     {99, "11", false},
  };
  for (const auto& chat : cases) {
    // One receiver serves all the cases, so the calls of the case before have to go first.
    newcomer.view.calls.clear();
    RemoteContext context{RemoteTestGame(), newcomer.session, newcomer.players,
                          newcomer.view,    newcomer.sender,  MessageOrigin::Player(chat.sender)};
    Decoded<ChatAction>(std::string("c") + chat.digits + "(Ann): go").Apply(context);
    EXPECT_EQ(newcomer.view.calls, chat.shown ? Strings{"chat: (Ann): go"} : Strings{})
        << chat.digits << " from " << chat.sender;
  }
}

TEST(PlayerActions, AJoinRequestEntersTheCallerOnTheHostAlone) {
  // The caller asks for the host's side (0); the host plays side 1.
  Receiver host(ModemMode::NetworkHost, 1, 1);
  host.Enter("Host", 1, 1);
  // The side in a join request is relative to the host: 0 asks for the host's side, 1 for the
  // other. With the host on side 1, Ann's 0 puts her on side 1, and the record sent on, "d1
  // 4000000000 Ann", carries the real side. Bob's and Cleo's 1 puts them on side 0.
  host.Receive<JoinRequestAction>(JoinRequestAction::Encode(kBigId, 0, "Ann"));
  EXPECT_EQ(PlayerIds(host.players, 1), (std::vector<std::uint32_t>{1, kBigId}));
  EXPECT_EQ(host.transport.sent, (std::vector<std::pair<std::uint32_t, std::string>>{{0, "d1 4000000000 Ann"}}));
  EXPECT_TRUE(host.session.scrollToEnemyAction);

  // Two callers on the host's other side: the host no longer scrolls to their actions.
  host.Receive<JoinRequestAction>(JoinRequestAction::Encode(8, 1, "Bob"));
  EXPECT_TRUE(host.session.scrollToEnemyAction);
  host.Receive<JoinRequestAction>(JoinRequestAction::Encode(9, 1, "Cleo"));
  EXPECT_EQ(PlayerIds(host.players, 0), (std::vector<std::uint32_t>{8, 9}));
  EXPECT_FALSE(host.session.scrollToEnemyAction);
  EXPECT_TRUE(host.view.Shown().empty());

  // A caller of another program may send "|" in its name: the host holds the name as its
  // player record sends it on, so every computer names the player alike.
  host.transport.sent.clear();
  host.Receive<JoinRequestAction>("e10 1 Ev|e");
  EXPECT_EQ(host.players.Players(0).At(0)->value.name, "Ev/e");
  EXPECT_EQ(host.transport.sent, (std::vector<std::pair<std::uint32_t, std::string>>{{0, "d0 10 Ev/e"}}));

  Receiver caller(ModemMode::NetworkCaller, 2, 0);
  caller.Receive<JoinRequestAction>(JoinRequestAction::Encode(5, 0, "Dan"));
  EXPECT_EQ(caller.players.SideOf(5), std::nullopt);
  EXPECT_TRUE(caller.transport.sent.empty());

  // The host's session hears of every caller entered, and keeps them.
  EXPECT_EQ(host.transport.entered, (std::vector<std::uint32_t>{kBigId, 8, 9, 10}));
  EXPECT_TRUE(caller.transport.entered.empty());
}

// A player who has joined cannot change sides or take an empty side's command by asking
// again: its place stays, and nobody hears of it.
TEST(PlayerActions, TheHostRefusesASecondJoinRequestOfAPlayer) {
  Receiver host(ModemMode::NetworkHost, 1, 0);
  host.Enter("Host", 0, 1);
  host.Enter("Bob", 0, 8);
  // Both values are tried, as asking for the side the player already has must be refused just like
  // asking for the other.
  for (const int side : {0, 1}) {
    EXPECT_EQ(host.Receive<JoinRequestAction>(JoinRequestAction::Encode(8, side, "Bob")).error,
              player_refusal::kAlreadyJoined);
  }
  // The host is a player in the lists too, so a request under its own id is refused for the same
  // reason.
  EXPECT_EQ(host.Receive<JoinRequestAction>(JoinRequestAction::Encode(1, 1, "Host")).error,
            player_refusal::kAlreadyJoined);
  EXPECT_EQ(PlayerIds(host.players, 0), (std::vector<std::uint32_t>{1, 8}));
  EXPECT_EQ(host.players.Players(1).Count(), 0);
  EXPECT_TRUE(host.transport.sent.empty());
  EXPECT_TRUE(host.transport.entered.empty());
  EXPECT_TRUE(host.view.calls.empty());
}

TEST(PlayerActions, TheHostRefusesAJoinRequestWhenTheSessionIsFull) {
  Receiver host(ModemMode::NetworkHost, 1, 0);
  // The players alternate between the sides, so the limit reached is that of the whole session.
  // Their ids start at 100, which keeps the late caller's 5 new and rules out the refusal for
  // having joined already.
  for (int n = 0; n < PlayerRoster::kMaxPlayers; ++n) host.Enter("P", n % 2, 100 + n);
  EXPECT_EQ(host.Receive<JoinRequestAction>(JoinRequestAction::Encode(5, 0, "Late")).error,
            player_refusal::kSessionFull);
  EXPECT_EQ(host.players.SideOf(5), std::nullopt);
  EXPECT_TRUE(host.transport.sent.empty());
  EXPECT_TRUE(host.transport.entered.empty()) << "the session drops a caller the game could not take";
}

TEST(PlayerActions, APlayerRecordOfTheLocalPlayerSetsItsSideAndMayMakeItCommander) {
  // A caller on the other side of the host, entered first on its side: it is the Commander and
  // chooses the network key.
  Receiver caller(ModemMode::NetworkCaller, kBigId, 0);
  // The host's record comes first and has a different id, so it just fills side 0. The next one
  // has the local id: it moves the local side from 0 to 1 and, as side 1 was still empty, brings
  // the command.
  caller.Receive<PlayerInfoAction>(PlayerInfoAction::Encode(0, 1, "Host"));
  caller.Receive<PlayerInfoAction>(PlayerInfoAction::Encode(1, kBigId, "Ann"));
  EXPECT_EQ(caller.session.localSide, 1);
  EXPECT_EQ(PlayerIds(caller.players, 0), std::vector<std::uint32_t>{1});
  EXPECT_EQ(PlayerIds(caller.players, 1), std::vector<std::uint32_t>{kBigId});
  EXPECT_EQ(caller.view.Shown(), (Strings{"commander buttons on", "became side commander"}));
  EXPECT_TRUE(caller.transport.sent.empty());

  // A caller that plays the host's side never becomes Commander by joining, nor does a second player.
  Receiver sameSide(ModemMode::NetworkCaller, 3, 0);
  // Side 1 is empty here as well, so the flag alone keeps Bob from becoming Commander. For Cleo
  // below the flag is clear, and it is Ann's first place that does.
  sameSide.session.sameSide = true;
  sameSide.Receive<PlayerInfoAction>(PlayerInfoAction::Encode(1, 3, "Bob"));
  Receiver second(ModemMode::NetworkCaller, 4, 1);
  second.Enter("Ann", 1, kBigId);
  second.Receive<PlayerInfoAction>(PlayerInfoAction::Encode(1, 4, "Cleo"));
  EXPECT_TRUE(sameSide.view.Shown().empty());
  EXPECT_TRUE(second.view.Shown().empty());
}

TEST(PlayerActions, ReadyKeyAndSwappedSides) {
  Receiver caller(ModemMode::NetworkCaller, 1, 0);
  caller.Enter("Ann", 0, 1);
  caller.Enter("Bob", 1, 2);
  caller.Enter("Cleo", 1, 3);
  caller.Receive<PlayerReadyAction>(PlayerReadyAction::Encode(3));
  // Places in a list count from 1: Bob holds the first on side 1 and Cleo, whose id 3 was sent,
  // the second.
  EXPECT_TRUE(caller.players.Players(1).At(2)->value.IsReady());
  EXPECT_FALSE(caller.players.Players(1).At(1)->value.IsReady());

  caller.Receive<EncryptionKeyAction>("kNew Key|1");
  EXPECT_EQ(caller.session.encryptionKey, "New Key|1");

  // The two lists change places whole and keep their order, so Bob stays ahead of Cleo and would
  // keep the first place. The local side goes along, from 0 to 1.
  caller.Receive<SidesSwappedAction>("q");
  EXPECT_EQ(caller.session.localSide, 1);
  EXPECT_EQ(PlayerIds(caller.players, 0), (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(PlayerIds(caller.players, 1), std::vector<std::uint32_t>{1});
  EXPECT_EQ(caller.view.calls, (Strings{"refresh players", "key received", "refresh players", "refresh remote state"}));
}

TEST(PlayerActions, AssignmentsReplaceThePlayersOrganisationsAndTellThePlayer) {
  const Control& game = RemoteTestGame();
  const std::vector<const Item*> organisations = OrganisationsOfSide(game, 0);
  // Picked out of order, the last before the second, so that the comparison shows the message's
  // order is kept. Side 0 must have at least two organisations, or at(1) throws.
  const std::vector<const Item*> two = {organisations.back(), organisations.at(1)};
  Receiver caller(ModemMode::NetworkCaller, 2, 0);
  caller.Enter("Ann", 0, 1);
  caller.Enter("Bob", 0, 2);
  // The message names the local player, id 2, so beyond the lists the view refreshes the
  // assignments, opens the players window and shows a message.
  caller.Receive<OrgAssignmentsAction>(OrgAssignmentsAction::Encode(game, 0, 2, two));
  EXPECT_EQ(caller.players.Players(0).At(2)->value.organisations, two);
  EXPECT_EQ(caller.view.calls, (Strings{"refresh players", "refresh assignments", "players window",
                                        MultiPlayerMessage("Your org assignments have been changed")}));

  // Another player's assignments on the other side: only the lists are refreshed.
  Receiver other(ModemMode::NetworkCaller, 5, 1);
  other.Enter("Ann", 0, 1);
  other.Enter("Bob", 0, 2);
  other.Receive<OrgAssignmentsAction>(OrgAssignmentsAction::Encode(game, 0, 1, {}));
  EXPECT_TRUE(other.players.Players(0).At(1)->value.organisations.empty());
  EXPECT_EQ(other.view.calls, Strings{"refresh players"});
}

TEST(PlayerActions, ASideChangeSwitchesTheLocalPlayersSideAndFogOrNamesThePlayer) {
  Control& game = RemoteTestGame();
  // The settings belong to the shared battle, so they are kept here and restored at the end. The
  // checks between are EXPECTs, which do not leave the test early; a failing ASSERT would skip the
  // restoring.
  const bool fog[2] = {game.IsAutomaticWithFow(0), game.IsAutomaticWithFow(1)};
  // The sides start with opposite settings, so an exchange shows: false and true must become true
  // and false once the local player has changed over.
  game.SetFogOfWar(0, false);
  game.SetFogOfWar(1, true);

  // The host switched the local player from side 0 to side 1 and entered it there ('d' came first).
  Receiver caller(ModemMode::NetworkCaller, 2, 0);
  caller.Enter("Ann", 1, 1);
  caller.Enter("Bob", 1, 2);
  // The id is the local player's, so this computer changes its side and flips its same-side flag.
  // Ann was entered before Bob and holds the first place, which is why his commander buttons go
  // off.
  caller.Receive<SideChangeAction>(SideChangeAction::Encode(1, 2, "Bob"));
  EXPECT_EQ(caller.session.localSide, 1);
  EXPECT_TRUE(caller.session.sameSide);
  EXPECT_TRUE(game.IsAutomaticWithFow(0));
  EXPECT_FALSE(game.IsAutomaticWithFow(1));
  EXPECT_EQ(caller.view.Shown(),
            (Strings{MultiPlayerMessage("You have been switched to the other side"), "commander buttons off"}));

  Receiver commander(ModemMode::NetworkCaller, 1, 1);
  commander.Enter("Ann", 1, 1);
  // The id belongs to someone else, so the local side stays and the player is told the name, taken
  // from the message as Bob is not in these lists. Ann holds the first place, so her buttons are
  // on.
  commander.Receive<SideChangeAction>(SideChangeAction::Encode(0, 2, "Bob"));
  EXPECT_EQ(commander.session.localSide, 1);
  EXPECT_EQ(commander.view.Shown(),
            (Strings{MultiPlayerMessage("Player 'Bob' has changed sides"), "commander buttons on"}));
  game.SetFogOfWar(0, fog[0]);
  game.SetFogOfWar(1, fog[1]);
}

TEST(PlayerActions, ANewCommanderTellsTheLocalPlayerWhenItLosesOrGainsTheFirstPlace) {
  // Enters players 1, 2 and 3 on side 0 and moves the one at position 3 to the front, giving 3, 1,
  // 2. What the local player is shown is returned, so the calls below differ just in mode and
  // local id.
  const auto promote = [](ModemMode mode, std::uint32_t localId) {
    Receiver receiver(mode, localId, 0);
    for (const std::uint32_t id : {1U, 2U, 3U}) receiver.Enter("P", 0, id);
    receiver.Receive<CommanderAction>(CommanderAction::Encode(3, 0));
    EXPECT_EQ(PlayerIds(receiver.players, 0), (std::vector<std::uint32_t>{3, 1, 2}));
    return receiver.view.Shown();
  };
  EXPECT_EQ(
      promote(ModemMode::NetworkCaller, 1),
      (Strings{MultiPlayerMessage("You have been demoted from Commander of your side"), "commander buttons off"}));
  EXPECT_EQ(promote(ModemMode::NetworkCaller, 3),
            (Strings{MultiPlayerMessage("You have been promoted to Commander of your side"), "commander buttons on"}));
  // Player 2 goes from second place to third and so neither gains nor loses the first. On the host
  // player 1 does lose it, but a host is shown nothing.
  EXPECT_EQ(promote(ModemMode::NetworkCaller, 2), Strings{});
  EXPECT_EQ(promote(ModemMode::NetworkHost, 1), Strings{});

  Receiver caller(ModemMode::NetworkCaller, 1, 0);
  caller.Enter("Ann", 0, 1);
  // Both positions are in range and decode without error; they are refused on applying. Side 0 has
  // one player and so no second place, and side 1 has no players. The lists and the view stay
  // untouched.
  EXPECT_EQ(caller.Receive<CommanderAction>(CommanderAction::Encode(2, 0)).error, player_refusal::kNoPlayerAtPosition);
  EXPECT_EQ(caller.Receive<CommanderAction>(CommanderAction::Encode(1, 1)).error, player_refusal::kNoPlayerAtPosition);
  EXPECT_EQ(PlayerIds(caller.players, 0), std::vector<std::uint32_t>{1});
  EXPECT_TRUE(caller.view.calls.empty());
}

}  // namespace
