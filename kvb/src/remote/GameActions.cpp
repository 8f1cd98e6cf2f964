/*
 * Turns changes of the game into text messages and carries such messages out on the receiving
 * game. Encode writes the opcode letter and then the fields; Decode takes the fields in the same
 * order through the MessageReader and ends with AtEnd, so that leftover text counts as a failure.
 * Decoders return their action even when a read failed, so the caller has to ask the reader before
 * calling Apply. Apply changes the game first and then has the view redraw or scroll; the effects
 * that replace a piece of the game also mark it modified, while a whole game and a phase end do
 * not.
 */
#include "kvb/src/remote/GameActions.h"

#include <sstream>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/MessageFields.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteView.h"

namespace {

// The message's opcode letter, as the first character of a message built by hand.
std::ostringstream StartMessage(ActionOpcode opcode) {
  // The char cast matters: it makes the stream write the opcode as its letter.
  std::ostringstream out;
  out << char(opcode);
  return out;
}

// ReadHexState depends on this order: the hex, a blank, then the state.
void WriteHexAndState(std::ostream& out, const Control& game, HexCoor hex) {
  hex.Write(out) << ' ';
  game.WriteHexState(out, hex);
}

// A message of the opcode with the hex and its whole state.
std::string EncodeHexState(ActionOpcode opcode, const Control& game, HexCoor hex) {
  std::ostringstream out = StartMessage(opcode);
  WriteHexAndState(out, game, hex);
  return out.str();
}

// A hex on the map and its state as the game's own parser takes it.
HexCoor ReadHexState(MessageReader& fields, const Control& game, HexStateRecord& state) {
  // The hex comes off the reader before the state, as WriteHexAndState put it there. The game is
  // const here: the parser fills the record, and the map changes only when Apply hands that record
  // to ApplyHexState.
  const HexCoor hex = fields.Hex(game.grid);
  fields.Form([&](std::istream& in, std::string& why) { return game.ParseHexState(in, state, why); });
  return hex;
}

// A hex and its state, alone in the message.
template <class Action>
Action DecodeHexState(MessageReader& fields, const Control& game) {
  Action action;
  action.hex = ReadHexState(fields, game, action.state);
  fields.AtEnd();
  return action;
}

// A 1-based position (0 the last) that names an entry of a list of the count: a list
// without entries has no position to name.
int ListPosition(MessageReader& fields, int count) { return fields.Int(count > 0 ? 0 : 1, count); }

// A position alone in the message.
template <class Action>
Action DecodePosition(MessageReader& fields, int count) {
  // With three entries in the list the positions 0 to 3 pass; with none the range runs from 1 to
  // 0, which no number fits.
  Action action;
  action.position = ListPosition(fields, count);
  fields.AtEnd();
  return action;
}

// The position was checked against the list's length at decoding, so the list must not change
// between Decode and Apply. Removing an entry also renumbers those behind it: after position 2 of
// 4 is removed, the old 3 is the new 2. Messages with positions therefore have to be applied in
// the order they were sent.
template <class T>
void RemoveAt(LinkedList<T>& list, int position) {
  list.Remove(list.At(position));
}

std::string EncodePosition(ActionOpcode opcode, int position) {
  return MessageWriter(char(opcode)).Int(position).Message();
}

// The game's own forms end some records with a line end; the reader takes the message's
// end as theirs, and a message ends with its last field.
std::string WithoutLineEnd(std::string text) {
  // back() on an empty string is undefined, hence the test before it. Just one line end is taken
  // off.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

// Both hexes are written as they stand, so the move must already have been made in the sender's
// game.
std::string MoveAction::Encode(const Control& game, HexCoor from, HexCoor to) {
  std::ostringstream out = StartMessage(ActionOpcode::Move);
  WriteHexAndState(out, game, from);
  out << ' ';
  WriteHexAndState(out, game, to);
  return out.str();
}

MoveAction MoveAction::Decode(MessageReader& fields, const Control& game) {
  MoveAction action;
  action.from = ReadHexState(fields, game, action.fromState);
  action.to = ReadHexState(fields, game, action.toState);
  fields.AtEnd();
  return action;
}

ActionResult MoveAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  RemoteView& view = context.view;
  // Both states go in before the spotting is worked out, so that UpdateHexSpotted sees the stack
  // in its new hex. The false keeps the local spotting instead of taking the sender's.
  game.ApplyHexState(from, fromState, false);
  game.ApplyHexState(to, toState, false);
  game.UpdateHexSpotted(to.x, to.y);
  // The destination has first claim on the scroll; the origin gets it only when the destination
  // needs none, and without a scroll the visible hexes of the two are redrawn in place.
  if (ShouldScrollToAction(context.session, game, to)) {
    if (IsActionVisible(context.session, game, from)) view.RedrawHex(from);
    view.ScrollToHex(to);
  } else if (ShouldScrollToAction(context.session, game, from)) {
    view.ScrollToHex(from);
  } else {
    for (const HexCoor hex : {from, to}) {
      if (IsActionVisible(context.session, game, hex)) view.RedrawHex(hex);
    }
  }
  // A destination with a value above zero on the current turn is redrawn even if IsActionVisible
  // said no, provided the view shows objectives.
  if (game.objectives.At(to.x, to.y).Value(game.turnState.turn) > 0 && view.ShowsObjectives()) view.RedrawHex(to);
  view.SetModified();
  return {};
}

std::string HexUnitsAction::Encode(const Control& game, HexCoor hex) {
  return EncodeHexState(ActionOpcode::HexUnits, game, hex);
}

HexUnitsAction HexUnitsAction::Decode(MessageReader& fields, const Control& game) {
  return DecodeHexState<HexUnitsAction>(fields, game);
}

ActionResult HexUnitsAction::Apply(RemoteContext& context) const {
  context.game.ApplyHexState(hex, state, false);
  // The state is applied either way; visibility decides only whether the hex is refreshed on
  // screen.
  if (IsActionVisible(context.session, context.game, hex)) context.view.RefreshHex(hex);
  context.view.SetModified();
  return {};
}

std::string HexUnitsWithSpottingAction::Encode(const Control& game, HexCoor hex) {
  return EncodeHexState(ActionOpcode::HexUnitsWithSpotting, game, hex);
}

HexUnitsWithSpottingAction HexUnitsWithSpottingAction::Decode(MessageReader& fields, const Control& game) {
  return DecodeHexState<HexUnitsWithSpottingAction>(fields, game);
}

ActionResult HexUnitsWithSpottingAction::Apply(RemoteContext& context) const {
  // The true takes over the spotting in the record as well, where 'g' passes false. The refresh
  // below is then done without asking IsActionVisible.
  context.game.ApplyHexState(hex, state, true);
  context.view.RefreshHex(hex);
  context.view.SetModified();
  return {};
}

std::string UnitOrderAction::Encode(const Control& game, HexCoor hex) {
  return EncodeHexState(ActionOpcode::UnitOrder, game, hex);
}

UnitOrderAction UnitOrderAction::Decode(MessageReader& fields, const Control& game) {
  return DecodeHexState<UnitOrderAction>(fields, game);
}

ActionResult UnitOrderAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  game.ApplyHexState(hex, state, false);
  // Spotting is brought up to date before the view is asked about scrolling or visibility, so both
  // answers rest on the new state.
  game.UpdateHexSpotted(hex.x, hex.y);
  if (ShouldScrollToAction(context.session, game, hex)) {
    context.view.ScrollToHex(hex);
  } else if (IsActionVisible(context.session, game, hex)) {
    context.view.RedrawHex(hex);
  }
  context.view.SetModified();
  return {};
}

// The target unit is no parameter: it is taken from the game's currentTargetUnit, which has to be
// set before the call.
std::string FireAction::Encode(const Control& game, const MapUnit& firingUnit, HexCoor firingHex, HexCoor targetHex) {
  std::ostringstream out = StartMessage(ActionOpcode::Fire);
  firingUnit.Write(out, *game.orderOfBattle);
  out << ' ';
  firingHex.Write(out) << ' ';
  game.currentTargetUnit.Write(out, *game.orderOfBattle);
  out << ' ';
  targetHex.Write(out);
  return out.str();
}

FireAction FireAction::Decode(MessageReader& fields, const Control& game) {
  FireAction action;
  // Units are read against the order of battle and with the file version the game holds, so both
  // have to suit the sender's for the unit to be found.
  fields.Form([&](std::istream& in, std::string& why) {
    return action.firingUnit.Read(in, *game.orderOfBattle, game.heldFileVersion, why);
  });
  action.firingHex = fields.Hex(game.grid);
  // A fire at a hex may have no target unit.
  fields.Form([&](std::istream& in, std::string& why) {
    return action.targetUnit.ReadOrBlank(in, *game.orderOfBattle, game.heldFileVersion, why);
  });
  action.targetHex = fields.Hex(game.grid);
  fields.AtEnd();
  return action;
}

ActionResult FireAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  RemoteView& view = context.view;
  game.UpdateHexSpotted(firingHex.x, firingHex.y);
  // DrawFireLine is given no units or hexes, so the game's current fire fields are filled before
  // it is called.
  game.currentFiringUnit = firingUnit;
  game.currentFiringHex = firingHex;
  game.currentTargetUnit = targetUnit;
  game.currentTargetHex = targetHex;
  view.DrawFireLine();
  if (ShouldScrollToAction(context.session, game, targetHex)) view.ScrollToHex(targetHex);
  view.ShowFireEffect(firingUnit, firingHex, targetHex);
  // The current hexes are cleared before the line is removed, which is why RemoveFireLine gets the
  // hexes from the action. The current firing and target units stay set.
  game.currentFiringHex = kNoHex;
  game.currentTargetHex = kNoHex;
  view.RemoveFireLine(firingHex, targetHex);
  view.SetModified();
  return {};
}

std::string MeleeAction::Encode(HexCoor hex) { return MessageWriter(char(ActionOpcode::Melee)).Hex(hex).Message(); }

MeleeAction MeleeAction::Decode(MessageReader& fields, const Control& game) {
  MeleeAction action;
  action.hex = fields.Hex(game.grid);
  fields.AtEnd();
  return action;
}

ActionResult MeleeAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  if (ShouldScrollToAction(context.session, game, hex)) context.view.ScrollToHex(hex);
  if (!game.IsMeleeTarget(hex.x, hex.y)) context.view.ShowMeleeEffect(hex);
  // The hex becomes spotted for the side that is not on turn: with side 0 on turn the flag is set
  // for side 1.
  game.spotted[OtherSide(game.turnState.side)][hex.x][hex.y] = 1;
  context.view.SetModified();
  return {};
}

std::string HexControlAction::Encode(HexCoor hex, int value) {
  return MessageWriter(char(ActionOpcode::HexControl)).Hex(hex).Int(value).Message();
}

HexControlAction HexControlAction::Decode(MessageReader& fields, const Control& game) {
  HexControlAction action;
  action.hex = fields.Hex(game.grid);
  // Negative values are accepted too; the limit is the same on both sides of zero.
  action.value = fields.Int(-kMaxObjectiveValue, kMaxObjectiveValue);
  fields.AtEnd();
  return action;
}

ActionResult HexControlAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  Objective& objective = game.objectives[hex.x][hex.y];
  // One number is sent and stored twice, once for each side.
  objective.value = {value, value};
  // A holder of -1 stands for no nation, so it is ruled out before NationSide is asked. The value
  // is stored in any case; only the redraw depends on the holder.
  if (objective.holder != -1 && !game.IsAutomaticWithFow(Nations().NationSide(objective.holder))) {
    context.view.ShowHexAgain(hex);
  }
  context.view.SetModified();
  return {};
}

std::string UnitArrivedAction::Encode(int position, HexCoor hex) {
  return MessageWriter(char(ActionOpcode::UnitArrived)).Int(position).Hex(hex).Message();
}

UnitArrivedAction UnitArrivedAction::Decode(MessageReader& fields, const Control& game) {
  UnitArrivedAction action;
  // The bound is the receiver's own list of scheduled reinforcements, so both games must hold the
  // same entries in the same order for the position to mean the same group.
  action.position = ListPosition(fields, game.reinforcements.Count());
  action.hex = fields.Hex(game.grid);
  fields.AtEnd();
  return action;
}

ActionResult UnitArrivedAction::Apply(RemoteContext& context) const {
  context.game.MoveToArrived(context.game.reinforcements.At(position), hex.x, hex.y);
  context.view.SetModified();
  return {};
}

std::string ReinforcementPlacedAction::Encode(int position) {
  return EncodePosition(ActionOpcode::ReinforcementPlaced, position);
}

ReinforcementPlacedAction ReinforcementPlacedAction::Decode(MessageReader& fields, const Control& game) {
  // The count is that of the side on turn, so this message must be decoded before the phase passes
  // to the other side.
  return DecodePosition<ReinforcementPlacedAction>(fields, game.arrivedGroups[game.turnState.side].Count());
}

ActionResult ReinforcementPlacedAction::Apply(RemoteContext& context) const {
  RemoveAt(context.game.ArrivedList(-1), position);
  context.view.SetModified();
  return {};
}

std::string ReleasedAction::Encode(int position) { return EncodePosition(ActionOpcode::Released, position); }

ReleasedAction ReleasedAction::Decode(MessageReader& fields, const Control& game) {
  return DecodePosition<ReleasedAction>(fields, game.releases.Count());
}

ActionResult ReleasedAction::Apply(RemoteContext& context) const {
  RemoveAt(context.game.releases, position);
  context.view.SetModified();
  return {};
}

std::string WithdrawnAction::Encode(int position) { return EncodePosition(ActionOpcode::Withdrawn, position); }

WithdrawnAction WithdrawnAction::Decode(MessageReader& fields, const Control& game) {
  return DecodePosition<WithdrawnAction>(fields, game.withdrawals.Count());
}

ActionResult WithdrawnAction::Apply(RemoteContext& context) const {
  RemoveAt(context.game.withdrawals, position);
  context.view.SetModified();
  return {};
}

std::string RemovedUnitsAction::Encode(const Control& game) {
  std::ostringstream out = StartMessage(ActionOpcode::RemovedUnits);
  game.WriteWithdrawnUnits(out);
  return out.str();
}

RemovedUnitsAction RemovedUnitsAction::Decode(MessageReader& fields, const Control& game) {
  RemovedUnitsAction action;
  fields.Form([&](std::istream& in, std::string& why) { return game.ParseWithdrawnUnits(in, action.units, why); });
  fields.AtEnd();
  return action;
}

ActionResult RemovedUnitsAction::Apply(RemoteContext& context) const {
  context.game.ApplyWithdrawnUnits(units);
  context.view.SetModified();
  return {};
}

std::string SideTotalsAction::Encode(const Control& game) {
  std::ostringstream out = StartMessage(ActionOpcode::SideTotals);
  game.WriteSideTotals(out);
  // WriteSideTotals is one of the forms that may close with a line end, which is dropped here.
  return WithoutLineEnd(out.str());
}

SideTotalsAction SideTotalsAction::Decode(MessageReader& fields, const Control& game) {
  SideTotalsAction action;
  fields.Form([&](std::istream& in, std::string& why) { return game.ParseSideTotals(in, action.totals, why); });
  fields.AtEnd();
  return action;
}

ActionResult SideTotalsAction::Apply(RemoteContext& context) const {
  context.game.ApplySideTotals(totals);
  context.view.SetModified();
  return {};
}

std::string WeatherAction::Encode(const Control& game) {
  return MessageWriter(char(ActionOpcode::Weather)).Int(game.weatherPeriod).Message();
}

WeatherAction WeatherAction::Decode(MessageReader& fields, const Control& game) {
  WeatherAction action;
  // The upper limit follows the weather table the game has loaded and is itself accepted: with 5
  // entries, 5 still passes.
  action.weather = fields.Int(kNoWeatherPeriod, static_cast<int>(game.GetPdtTable()->weather.size()));
  fields.AtEnd();
  return action;
}

ActionResult WeatherAction::Apply(RemoteContext& context) const {
  context.game.weatherPeriod = weather;
  context.view.SetModified();
  return {};
}

std::string GameStateAction::Encode(const Control& game, int localSide) {
  std::ostringstream out = StartMessage(ActionOpcode::GameState);
  // The side stands on a line of its own ahead of the battle, so Decode can read it as a number
  // and take the rest as one text.
  out << localSide << '\n';
  std::ostringstream battle;
  game.WriteBattle(battle);
  // A bar can stand only in the battle's free texts (names): written as the other free texts
  // are, so that the whole game can be a record of an action log.
  out << LogSafeText(battle.str());
  return out.str();
}

GameStateAction GameStateAction::Decode(MessageReader& fields, const Control&) {
  GameStateAction action;
  action.side = fields.Int(0, 1);
  // The game's own reader checks the battle when it is applied, keeping the game on failure.
  action.battle = std::string(fields.Text(kMaxLogRecordLength));
  return action;
}

ActionResult GameStateAction::Apply(RemoteContext& context) const {
  Control& game = context.game;
  RemoteSession& session = context.session;
  std::istringstream in(battle);
  CharString errorText;
  // The view lets go of the shown game before ReadBattle replaces its contents. If the read fails,
  // GameReadBack tells the view that the old game is still there.
  context.view.ReleaseShownGame();
  if (!game.ReadBattle(in, errorText, !session.replaying)) {
    context.view.GameReadBack();
    const std::string reason = errorText.str();
    return {reason.empty() ? "the game state does not read" : reason};
  }
  // The message carries the sender's side: from a sender on side 0 an opponent gets 1, a partner
  // on the same side 0. Nothing in the session changes before this point, so a battle that does
  // not read leaves sides, player lists and fog as they were.
  const int localSide = session.sameSide ? side : OtherSide(side);
  // This compares with the old local side, so it must come before the session takes the new one.
  if (localSide != session.localSide) context.players.SwapSidePlayerLists();
  session.localSide = localSide;
  // Taken before SetManual and SetFogOfWar below, which can change the answer.
  const bool localFogOfWar = game.IsAutomaticWithFow(localSide);
  if (session.replaying) {
    game.SetManual(0);
    game.SetManual(1);
  }
  if (!session.sameSide) {
    game.SetFogOfWar(localSide, false);
    // The other side gets the fog setting the local side had in the sender's game, unless an open
    // view was asked for outside network play. That request counts for one game only and is
    // cleared afterwards.
    game.SetFogOfWar(OtherSide(localSide), session.openView && session.mode == ModemMode::None ? false : localFogOfWar);
    session.openView = false;
  }
  context.view.RefreshRemoteState();
  // The frame opens the game that arrived as it opens one read from a file; a game it cannot
  // open counts as a message that does not read.
  if (!context.view.GameOpened()) return {std::string(kGameNotOpened)};
  return {};
}

// The letter is the whole message, so Decode only has to check that nothing follows it.
std::string EndPhaseAction::Encode() { return std::string(1, char(ActionOpcode::EndPhase)); }

EndPhaseAction EndPhaseAction::Decode(MessageReader& fields, const Control&) {
  fields.AtEnd();
  return {};
}

ActionResult EndPhaseAction::Apply(RemoteContext& context) const {
  context.view.EndPhase();
  return {};
}
