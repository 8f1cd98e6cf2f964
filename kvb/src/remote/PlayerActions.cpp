/*
 * Turns session events such as timer limits, chat, joins, side changes and commander swaps into
 * records, and records into effects on this computer. Encode begins a record with its opcode, and
 * Decode has to read the fields in the order they were written, closing with AtEnd. Decode returns
 * an action even when a field was refused, as the refusal is left with the MessageReader. An Apply
 * that changes the player lists does so before RefreshPlayers. A join passes through here twice:
 * the host enters the player and sends a player record, from which the receiving computer enters
 * him as well.
 */
#include "kvb/src/remote/PlayerActions.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/ControlIcon.h"
#include "kvb/src/remote/MessageFields.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/RemoteView.h"

namespace {

MessageWriter Writer(ActionOpcode opcode) { return MessageWriter(static_cast<char>(opcode)); }

ActionResult Refused(std::string_view reason) { return ActionResult{std::string(reason)}; }

// Sides are 0 or 1 throughout, which is what lets the code below get the other side as 1 - side.
int ReadSide(MessageReader& fields) { return fields.Int(0, 1); }

std::string ReadName(MessageReader& fields) { return std::string(fields.Line(player_field::kMaxNameLength)); }

// A player record: side, player id and name ('d', 'u').
std::string EncodeSidePlayerName(ActionOpcode opcode, int side, std::uint32_t playerId, std::string_view name) {
  return Writer(opcode).Int(side).PlayerId(playerId).Line(name).Message();
}

// Serves the actions that have side, playerId and name as members. The reads follow the field
// order of EncodeSidePlayerName, so a change to one needs the same change to the other.
template <class Action>
Action DecodeSidePlayerName(MessageReader& fields) {
  Action action;
  action.side = ReadSide(fields);
  action.playerId = fields.PlayerId();
  action.name = ReadName(fields);
  fields.AtEnd();
  return action;
}

void ShowMultiPlayerMessage(RemoteView& view, std::string_view text) {
  view.ShowMessage(text, remote_text::kMultiPlayerCaption);
}

// A report of more than one line, or a message: a modal report in e-mail and hot-seat play
// and in a replay (until the player cancels one), the report window in network play.
void ShowRemoteReport(RemoteContext& context, std::string_view text) {
  RemoteSession& session = context.session;
  if (session.IsNetworkMode()) {
    context.view.ShowReportWindow(text);
    return;
  }
  // ModemMode::None counts here so that a replay outside any remote mode shows its reports. The
  // dialog is the last operand, so it opens only when the first two hold; once it returns false
  // the flag is cleared and later reports are passed over without a dialog.
  const bool showsDialogs = session.IsPbemOrHotSeat() || session.mode == ModemMode::None;
  if (showsDialogs && session.showReplayReports && !context.view.ShowReportDialog(text)) {
    session.showReplayReports = false;
    context.view.StopReportAutoClose();
  }
}

std::string ReadReport(MessageReader& fields) { return std::string(fields.Text(player_field::kMaxReportLength)); }

constexpr char ChatDigit(bool value) { return value ? '1' : '0'; }

// Counts the organisations of the whole order of battle, not of one side; it is the upper limit
// for the count an assignment record may carry.
int OrganisationCount(const Control& game) {
  LinkedList<Item*> organisations;
  game.orderOfBattle->CollectOrganizations(organisations);
  return organisations.Count();
}

}  // namespace

std::string TurnTimerAction::Encode(int minutes) { return Writer(ActionOpcode::TurnTimer).Int(minutes).Message(); }

TurnTimerAction TurnTimerAction::Decode(MessageReader& fields, const Control&) {
  TurnTimerAction action;
  // The range is enforced on reading only: Encode writes whatever number of minutes it is given.
  action.minutes = fields.Int(0, player_field::kMaxTurnTimerMinutes);
  fields.AtEnd();
  return action;
}

ActionResult TurnTimerAction::Apply(RemoteContext& context) const {
  context.session.turnTimerMinutes = minutes;
  context.view.RefreshRemoteState();
  context.view.ShowMessage(TurnTimerText(minutes), remote_text::kTimerCaption);
  return {};
}

std::string TimerWarningAction::Encode() { return Writer(ActionOpcode::TimerWarning).Message(); }

TimerWarningAction TimerWarningAction::Decode(MessageReader& fields, const Control&) {
  fields.AtEnd();
  return {};
}

ActionResult TimerWarningAction::Apply(RemoteContext& context) const {
  // The record has no fields, so each computer decides from its own session and game which of the
  // two last-minute icons applies.
  const bool local = HasLocalControl(context.session, context.game);
  context.view.SetControlIcon(local ? control_icon::kLocalLastMinute : control_icon::kRemoteLastMinute);
  return {};
}

std::string ReportAction::Encode(HexCoor hex, std::string_view text) {
  return Writer(ActionOpcode::Report).Hex(hex).Text(text).Message();
}

ReportAction ReportAction::Decode(MessageReader& fields, const Control& game) {
  ReportAction action;
  action.hex = fields.Hex(game.grid);
  action.text = ReadReport(fields);
  fields.AtEnd();
  return action;
}

ActionResult ReportAction::Apply(RemoteContext& context) const {
  // A single line becomes a label at the hex, and labelShown tells the caller so. One newline
  // anywhere is enough for a report instead: "a" is a label, while "a\nb" and even "a\n" go to
  // ShowRemoteReport.
  if (text.find('\n') == std::string::npos) {
    context.view.ShowHexLabel(hex, text);
    return ActionResult{.error = {}, .labelShown = true};
  }
  ShowRemoteReport(context, text);
  return {};
}

std::string MessageAction::Encode(std::string_view text) { return Writer(ActionOpcode::Message).Text(text).Message(); }

MessageAction MessageAction::Decode(MessageReader& fields, const Control&) {
  MessageAction action;
  action.text = ReadReport(fields);
  fields.AtEnd();
  return action;
}

// Unlike a ReportAction, a message has no hex to label, so even a single line goes to the report
// display.
ActionResult MessageAction::Apply(RemoteContext& context) const {
  ShowRemoteReport(context, text);
  return {};
}

std::string CommandReportAction::Encode(int side, std::string_view text) {
  return Writer(ActionOpcode::CommandReport).Int(side).Text(text).Message();
}

CommandReportAction CommandReportAction::Decode(MessageReader& fields, const Control&) {
  CommandReportAction action;
  action.side = ReadSide(fields);
  action.text = ReadReport(fields);
  fields.AtEnd();
  return action;
}

ActionResult CommandReportAction::Apply(RemoteContext& context) const {
  // A report for the other side is dropped without an error, so the record still counts as
  // applied.
  if (side == context.session.localSide) context.view.ShowCommandReport(text, side);
  return {};
}

std::string ChatAction::Encode(bool sideOnly, bool senderSameSide, std::string_view line) {
  // The braces make a string of exactly these two characters; parentheses would mean a count and a
  // fill character. With sideOnly true, senderSameSide false and the line "hello", the text is
  // "10hello".
  std::string text{ChatDigit(sideOnly), ChatDigit(senderSameSide)};
  text += line;
  return Writer(ActionOpcode::Chat).Text(text).Message();
}

ChatAction ChatAction::Decode(MessageReader& fields, const Control&) {
  ChatAction action;
  // The limit covers the two digits in front of the line, so a line of the full permitted length
  // still fits.
  const std::string_view text = fields.Text(2 + player_field::kMaxChatLineLength);
  const auto isDigit = [](char c) { return c == ChatDigit(false) || c == ChatDigit(true); };
  // The length is tested first because the next branch indexes both digits. From "10hello" the
  // last branch takes sideOnly true, senderSameSide false and the line "hello"; a text of just two
  // digits gives an empty line.
  if (text.size() < 2) {
    fields.Refuse(player_refusal::kChatWithoutDigits);
  } else if (!isDigit(text[0]) || !isDigit(text[1])) {
    fields.Refuse(player_refusal::kChatDigit);
  } else {
    action.sideOnly = text[0] == ChatDigit(true);
    action.senderSameSide = text[1] == ChatDigit(true);
    action.line = text.substr(2);
  }
  fields.AtEnd();
  return action;
}

// A line for the sender's side reaches only the players of that side. A player of the session
// is on the side the player lists hold it on; the digit it sends is relative to the host when
// it joined, which a host migration makes stale. A log's record has only the digit.
bool ChatAction::ReachesLocalSide(const RemoteContext& context) const {
  const RemoteSession& session = context.session;
  if (context.origin.fromLog) return senderSameSide == session.sameSide;
  return context.players.SideOf(context.origin.playerId) == session.localSide;
}

ActionResult ChatAction::Apply(RemoteContext& context) const {
  if (!context.session.IsNetworkMode()) return {};
  // The side is looked up only for a side-only line; a line meant for everyone is appended whoever
  // sent it.
  if (sideOnly && !ReachesLocalSide(context)) return {};
  context.view.AppendChatLine(line);
  return {};
}

// The key goes only to the other players of a network session, never into a log, and is
// sent exactly as typed.
std::string EncryptionKeyAction::Encode(std::string_view key) {
  std::string message(1, static_cast<char>(ActionOpcode::EncryptionKey));
  message += key;
  return message;
}

EncryptionKeyAction EncryptionKeyAction::Decode(MessageReader& fields, const Control&) {
  EncryptionKeyAction action;
  action.key = std::string(fields.Text(player_field::kMaxEncryptionKeyLength));
  fields.AtEnd();
  return action;
}

ActionResult EncryptionKeyAction::Apply(RemoteContext& context) const {
  // The key is stored before the view is told, so that whatever the view does in answer finds it
  // in the session.
  context.session.encryptionKey = key;
  context.view.EncryptionKeyReceived();
  return {};
}

// Shared by the host's handling of a join request and by the player records that follow from it.
// Callers must have settled session.localSide first, as the end of the method compares the side
// with it.
ActionResult EnterPlayer(RemoteContext& context, const std::string& name, int side, std::uint32_t playerId) {
  RemoteSession& session = context.session;
  PlayerRoster& players = context.players;
  // Every computer holds the name as the player records carry it.
  const std::string safeName = LogSafeText(name);
  if (!players.AddPlayer(context.game, safeName, side, playerId)) return Refused(player_refusal::kSessionFull);
  context.view.RefreshPlayers();
  // Counted after the player was added, so 1 means he is the first on his side. On a computer that
  // is not the host, that makes the local player commander, provided he does not share the host's
  // side.
  const int sideCount = players.Players(side).Count();
  if (session.IsHost()) {
    context.sender.SendActionMessageTo(PlayerInfoAction::Encode(side, playerId, safeName), 0);
  } else if (!session.sameSide && playerId == session.localPlayerId && sideCount == 1) {
    context.view.EnableCommanderButtons(true);
    context.view.BecameSideCommander();
  }
  if (side != session.localSide && sideCount > 1) session.scrollToEnemyAction = false;
  return {};
}

std::string PlayerInfoAction::Encode(int side, std::uint32_t playerId, std::string_view name) {
  return EncodeSidePlayerName(ActionOpcode::PlayerInfo, side, playerId, name);
}

PlayerInfoAction PlayerInfoAction::Decode(MessageReader& fields, const Control&) {
  return DecodeSidePlayerName<PlayerInfoAction>(fields);
}

ActionResult PlayerInfoAction::Apply(RemoteContext& context) const {
  // Room is checked before localSide changes, so a refused record leaves the local side as it was.
  // The side is then set ahead of EnterPlayer, which relies on it.
  if (!context.players.HasRoomFor(playerId)) return Refused(player_refusal::kSessionFull);
  if (playerId == context.session.localPlayerId) context.session.localSide = side;
  return EnterPlayer(context, name, side, playerId);
}

std::string JoinRequestAction::Encode(std::uint32_t playerId, int side, std::string_view name) {
  return Writer(ActionOpcode::JoinRequest).PlayerId(playerId).Int(side).Line(name).Message();
}

JoinRequestAction JoinRequestAction::Decode(MessageReader& fields, const Control&) {
  JoinRequestAction action;
  action.playerId = fields.PlayerId();
  action.side = ReadSide(fields);
  action.name = ReadName(fields);
  fields.AtEnd();
  return action;
}

ActionResult JoinRequestAction::Apply(RemoteContext& context) const {
  // Only the host answers a join request; on other computers it succeeds without effect, and they
  // learn of the player from the host's player record.
  if (!context.session.IsHost()) return {};
  if (context.players.SideOf(playerId)) return Refused(player_refusal::kAlreadyJoined);
  // The caller names its side from the host's: 0 is the host's side.
  const int joinedSide = context.session.localSide == 0 ? side : 1 - side;
  ActionResult entered = EnterPlayer(context, name, joinedSide, playerId);
  // The entry is announced only when the roster took the player; a full session returns its
  // refusal instead.
  if (entered.error.empty()) context.sender.PlayerEnteredGame(playerId);
  return entered;
}

std::string PlayerReadyAction::Encode(std::uint32_t playerId) {
  return Writer(ActionOpcode::PlayerReady).PlayerId(playerId).Message();
}

PlayerReadyAction PlayerReadyAction::Decode(MessageReader& fields, const Control&) {
  PlayerReadyAction action;
  action.playerId = fields.PlayerId();
  fields.AtEnd();
  return action;
}

ActionResult PlayerReadyAction::Apply(RemoteContext& context) const {
  // The record carries no side, so the player is marked in both lists.
  context.players.MarkPlayerReady(playerId, 0);
  context.players.MarkPlayerReady(playerId, 1);
  context.view.RefreshPlayers();
  return {};
}

std::string SidesSwappedAction::Encode() { return Writer(ActionOpcode::SidesSwapped).Message(); }

SidesSwappedAction SidesSwappedAction::Decode(MessageReader& fields, const Control&) {
  fields.AtEnd();
  return {};
}

ActionResult SidesSwappedAction::Apply(RemoteContext& context) const {
  context.players.SwapSidePlayerLists();
  // The local side flips together with the lists, so the local player stays in the list of his own
  // side. The sameSide flag needs no change, since both sides trade places at once.
  context.session.localSide = 1 - context.session.localSide;
  context.view.RefreshPlayers();
  context.view.RefreshRemoteState();
  return {};
}

std::string OrgAssignmentsAction::Encode(const Control& game, int side, std::uint32_t playerId,
                                         const std::vector<const Item*>& organisations) {
  std::string message = Writer(ActionOpcode::OrgAssignments)
                            .Int(side)
                            .PlayerId(playerId)
                            .Int(static_cast<int>(organisations.size()))
                            .Message();
  // Each path goes on a line of its own after the header, so two organisations give a count of 2
  // followed by two lines. Decode relies on that count to know how many lines to read.
  for (const Item* organisation : organisations) {
    message += '\n';
    message += game.orderOfBattle->ItemPath(organisation).c_str();
  }
  return message;
}

OrgAssignmentsAction OrgAssignmentsAction::Decode(MessageReader& fields, const Control& game) {
  OrgAssignmentsAction action;
  action.side = ReadSide(fields);
  action.playerId = fields.PlayerId();
  const int count = fields.Int(0, OrganisationCount(game));
  // The loop ends at the first refused field, so a bad record is not read through to its stated
  // count.
  for (int n = 0; n < count && fields.ok(); ++n) {
    const Item* organisation = game.orderOfBattle->FindByPath(std::string(fields.Line(kMaxItemPathLength)));
    if (!IsOrganisationOfSide(organisation, action.side)) fields.Refuse(player_refusal::kNotAnOrganisation);
    action.organisations.push_back(organisation);
  }
  fields.AtEnd();
  return action;
}

ActionResult OrgAssignmentsAction::Apply(RemoteContext& context) const {
  const RemoteSession& session = context.session;
  context.players.SetPlayerAssignments(playerId, side, organisations);
  context.view.RefreshPlayers();
  if (side == session.localSide) context.view.RefreshAssignments();
  if (playerId == session.localPlayerId) {
    context.view.ShowPlayersWindow();
    ShowMultiPlayerMessage(context.view, remote_text::kAssignmentsChanged);
  }
  return {};
}

std::string SideChangeAction::Encode(int side, std::uint32_t playerId, std::string_view name) {
  return EncodeSidePlayerName(ActionOpcode::SideChange, side, playerId, name);
}

SideChangeAction SideChangeAction::Decode(MessageReader& fields, const Control&) {
  return DecodeSidePlayerName<SideChangeAction>(fields);
}

ActionResult SideChangeAction::Apply(RemoteContext& context) const {
  RemoteSession& session = context.session;
  RemoteView& view = context.view;
  if (playerId == session.localPlayerId) {
    // The flag is toggled because there are just two sides: leaving the host's side means joining
    // the other, and the reverse.
    session.sameSide = !session.sameSide;
    session.localSide = side;
    // The player now sees the new side's units and not the old side's.
    const int otherSide = 1 - side;
    // The old side's fog follows from a question about the new side, which is asked before the new
    // side's own fog is switched off in the next statement.
    context.game.SetFogOfWar(otherSide, context.game.IsAutomaticWithFow(side));
    context.game.SetFogOfWar(side, false);
    view.RefreshAssignments();
    view.RedrawMap();
    view.RefreshCurrentHex();
    view.RedrawChanges();
    view.RefreshPlayers();
    ShowMultiPlayerMessage(view, remote_text::kYouSwitchedSides);
  } else {
    view.RefreshPlayers();
    view.RefreshAssignments();
    ShowMultiPlayerMessage(view, PlayerChangedSidesText(name));
  }
  // Done for a change by any player, and after the branch above, so that the local player is
  // checked against the side he is on now.
  view.EnableCommanderButtons(context.players.IsCommanderOf(session.localSide, session.localPlayerId));
  return {};
}

std::string CommanderAction::Encode(int position, int side) {
  return Writer(ActionOpcode::Commander).Int(position).Int(side).Message();
}

CommanderAction CommanderAction::Decode(MessageReader& fields, const Control&) {
  CommanderAction action;
  // Positions count from 1. The upper limit is that of the whole roster, so a position that passes
  // here can still lie beyond the end of the side's list, which Apply checks.
  action.position = fields.Int(1, PlayerRoster::kMaxPlayers);
  action.side = ReadSide(fields);
  fields.AtEnd();
  return action;
}

ActionResult CommanderAction::Apply(RemoteContext& context) const {
  PlayerRoster& players = context.players;
  const auto* oldCommander = players.Players(side).Head();
  const auto* newCommander = players.Players(side).At(position);
  if (!newCommander) return Refused(player_refusal::kNoPlayerAtPosition);
  // Both ids are copied before the swap, because afterwards the list entries need no longer hold
  // the same players. A player found at the position also means that the list has a head, so the
  // old commander needs no check of his own.
  const std::uint32_t oldId = oldCommander->value.playerId;
  const std::uint32_t newId = newCommander->value.playerId;
  players.SwapCommander(position, side);
  context.view.RefreshPlayers();
  const std::uint32_t localId = context.session.localPlayerId;
  // The host gets no promotion or demotion message, and neither does anyone when the commander
  // stays the same. Otherwise, if 7 hands over to 9, computer 7 disables its commander buttons,
  // computer 9 enables them, and the rest only refresh their lists.
  if (context.session.IsHost() || oldId == newId) return {};
  if (oldId == localId) {
    ShowMultiPlayerMessage(context.view, remote_text::kDemoted);
    context.view.EnableCommanderButtons(false);
  }
  if (newId == localId) {
    ShowMultiPlayerMessage(context.view, remote_text::kPromoted);
    context.view.EnableCommanderButtons(true);
  }
  return {};
}
