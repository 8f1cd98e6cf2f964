/*
 * Turns actions already carried out on the game into messages and hands them to the sender. Many
 * of the encoders read the game as it stands at the call, so a caller posts only when its change
 * is complete. An action with several effects goes out in a fixed order: the action itself, the
 * hexes it touched, then the totals, with the removed units before them where units may have been
 * lost.
 */
#include "kvb/src/remote/ActionPoster.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/GameActions.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/RemoteSession.h"

bool ActionPoster::Active() const { return session_.mode != ModemMode::None; }

// The sender's result is not passed on: a failure stays in the sender as its pending error until
// someone takes it.
void ActionPoster::Send(const std::string& message) { sender_.SendActionMessage(message); }

// Does not test for a remote mode itself, so each caller must do so first.
void ActionPoster::SendRemovedUnitsAndTotals() {
  Send(RemovedUnitsAction::Encode(game_));
  Send(SideTotalsAction::Encode(game_));
}

void ActionPoster::PostMove(HexCoor from, HexCoor to) {
  if (Active()) Send(MoveAction::Encode(game_, from, to));
}

void ActionPoster::PostUnitOrder(HexCoor hex) {
  if (Active()) Send(UnitOrderAction::Encode(game_, hex));
}

void ActionPoster::PostHexUnits(HexCoor hex) {
  if (Active()) Send(HexUnitsAction::Encode(game_, hex));
}

void ActionPoster::PostHexUnitsWithSpotting(HexCoor hex) {
  if (Active()) Send(HexUnitsWithSpottingAction::Encode(game_, hex));
}

void ActionPoster::PostHexListAndRemovals(std::span<const HexCoor> hexes) {
  if (!Active()) return;
  for (const HexCoor hex : hexes) Send(HexUnitsWithSpottingAction::Encode(game_, hex));
  Send(RemovedUnitsAction::Encode(game_));
}

void ActionPoster::PostRemovedUnitsAndTotals() {
  if (Active()) SendRemovedUnitsAndTotals();
}

// Sends five messages: the shot, the firing hex, the target hex, the removed units and the side
// totals.
void ActionPoster::PostFire(const MapUnit& firingUnit, HexCoor firingHex, HexCoor targetHex) {
  if (!Active()) return;
  Send(FireAction::Encode(game_, firingUnit, firingHex, targetHex));
  Send(HexUnitsAction::Encode(game_, firingHex));
  Send(HexUnitsAction::Encode(game_, targetHex));
  SendRemovedUnitsAndTotals();
}

void ActionPoster::PostMelee(HexCoor hex) {
  if (!Active()) return;
  Send(MeleeAction::Encode(hex));
  // The neighbouring hexes go out as well as the melee hex. With six neighbours a melee makes ten
  // messages: the melee, six neighbours, the hex itself, the removed units and the totals.
  for (const HexCoor neighbour : game_.grid.Neighbors(hex.x, hex.y)) Send(HexUnitsAction::Encode(game_, neighbour));
  Send(HexUnitsAction::Encode(game_, hex));
  SendRemovedUnitsAndTotals();
}

void ActionPoster::PostReport(HexCoor hex, std::string_view text) {
  if (Active()) Send(ReportAction::Encode(hex, text));
}

void ActionPoster::PostHexControl(HexCoor hex) {
  if (!Active()) return;
  const int value = game_.objectives.At(hex.x, hex.y).Value(game_.turnState.turn);
  if (value < 0) Send(HexControlAction::Encode(hex, value));
}

// One message goes out for each arrival, in list order; an empty list sends nothing.
void ActionPoster::PostUnitsArrived(std::span<const std::pair<int, HexCoor>> arrivals) {
  if (!Active()) return;
  for (const auto& [position, hex] : arrivals) Send(UnitArrivedAction::Encode(position, hex));
}

void ActionPoster::PostReinforcementPlaced(int position, HexCoor hex) {
  if (!Active()) return;
  Send(ReinforcementPlacedAction::Encode(position));
  Send(HexUnitsWithSpottingAction::Encode(game_, hex));
  Send(SideTotalsAction::Encode(game_));
}

void ActionPoster::PostReleased(std::span<const int> positions) {
  if (!Active()) return;
  for (const int position : positions) Send(ReleasedAction::Encode(position));
}

void ActionPoster::PostWithdrawn(std::span<const int> positions) {
  if (!Active()) return;
  for (const int position : positions) Send(WithdrawnAction::Encode(position));
}

void ActionPoster::SendWeather() {
  if (Active()) Send(WeatherAction::Encode(game_));
}

void ActionPoster::SendEndPhase() {
  // A remote mode can be set while a replay runs, so Active alone is not enough: the end of a
  // replayed phase must not go out as a new message.
  if (Active() && !session_.replaying) Send(EndPhaseAction::Encode());
}

void ActionPoster::SendCommandReport(std::string_view report) {
  // The report goes out under the local side, and in play by e-mail it is left out of the log.
  if (Active() && session_.mode != ModemMode::PlayByEmail) {
    Send(CommandReportAction::Encode(session_.localSide, report));
  }
}

// The script is cleared before encoding because the message is built from the game itself, so the
// local game loses the choice too.
void ActionPoster::SendGameState() {
  if (!Active()) return;
  // The other player must not read this side's chosen script; a recording keeps it.
  if (!session_.NoSpecialMode()) game_.ClearSelectedAiScript();
  Send(GameStateAction::Encode(game_, session_.localSide));
}

void ActionPoster::SendGameStateTo(std::uint32_t playerId) {
  if (Active()) sender_.SendActionMessageTo(GameStateAction::Encode(game_, session_.localSide), playerId);
}
