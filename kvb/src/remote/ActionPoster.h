#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kvb/src/Units/map/HexCoor.h"

class ActionSender;
class Control;
struct MapUnit;
struct RemoteSession;

// The entry points the command layers, the phase advance and the computer opponent call after
// an action has been carried out on the game: each sends the messages that bring the other
// computers, or the action log, to the same state. Each does nothing without a remote mode.
class ActionPoster {
public:
  ActionPoster(Control& game, const RemoteSession& session, ActionSender& sender)
      : game_(game), session_(session), sender_(sender) {}

  void PostMove(HexCoor from, HexCoor to);
  void PostUnitOrder(HexCoor hex);
  void PostHexUnits(HexCoor hex);
  void PostHexUnitsWithSpotting(HexCoor hex);
  void PostHexListAndRemovals(std::span<const HexCoor> hexes);
  void PostRemovedUnitsAndTotals();
  void PostFire(const MapUnit& firingUnit, HexCoor firingHex, HexCoor targetHex);
  void PostMelee(HexCoor hex);
  void PostReport(HexCoor hex, std::string_view text);
  // Sends the hex's objective value for the current turn when it is negative.
  void PostHexControl(HexCoor hex);
  // Each arrival as its 1-based schedule position and hex.
  void PostUnitsArrived(std::span<const std::pair<int, HexCoor>> arrivals);
  void PostReinforcementPlaced(int position, HexCoor hex);
  void PostReleased(std::span<const int> positions);
  void PostWithdrawn(std::span<const int> positions);

  // Sent directly at a phase advance, at its end, and for the whole game.
  void SendWeather();
  void SendEndPhase();
  void SendCommandReport(std::string_view report);
  // The whole game to every other player or to the log; outside recording the battle's chosen
  // computer-opponent script is emptied first, so the other player cannot read it.
  void SendGameState();
  void SendGameStateTo(std::uint32_t playerId);

private:
  bool Active() const;
  void Send(const std::string& message);
  // 'l' and 'v': the units that left the map and both sides' totals.
  void SendRemovedUnitsAndTotals();

  Control& game_;
  const RemoteSession& session_;
  ActionSender& sender_;
};
