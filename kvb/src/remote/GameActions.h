#pragma once

#include <string>
#include <string_view>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/RemoteForms.h"
#include "kvb/src/remote/RemoteContext.h"

class Control;
class MessageReader;

// The messages that change the game's state: one type per opcode with its encoder (the
// message for the game as it stands), its decoder (reads and checks every field against the
// game, changing nothing; a failure leaves the reader failed with the reason) and its effect.
// Each replaces a piece of the game with the sender's copy rather than replaying the rules.

// 'x': a stack moved; both hexes' whole state.
struct MoveAction {
  HexCoor from;
  HexStateRecord fromState;
  HexCoor to;
  HexStateRecord toState;

  static std::string Encode(const Control& game, HexCoor from, HexCoor to);
  static MoveAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'g': a hex's units changed in place; the local spotting stays.
struct HexUnitsAction {
  HexCoor hex;
  HexStateRecord state;

  static std::string Encode(const Control& game, HexCoor hex);
  static HexUnitsAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'h': a hex's units with both sides' spotting of it.
struct HexUnitsWithSpottingAction {
  HexCoor hex;
  HexStateRecord state;

  static std::string Encode(const Control& game, HexCoor hex);
  static HexUnitsWithSpottingAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'o': a command changed the units of a hex.
struct UnitOrderAction {
  HexCoor hex;
  HexStateRecord state;

  static std::string Encode(const Control& game, HexCoor hex);
  static UnitOrderAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'f': a unit fired; the fire line and effect are shown, the results follow as 'g', 'l', 'v'.
struct FireAction {
  MapUnit firingUnit;
  HexCoor firingHex;
  MapUnit targetUnit;
  HexCoor targetHex;

  static std::string Encode(const Control& game, const MapUnit& firingUnit, HexCoor firingHex, HexCoor targetHex);
  static FireAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'a': a melee in the hex was resolved.
struct MeleeAction {
  HexCoor hex;

  static std::string Encode(HexCoor hex);
  static MeleeAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'b': the hex's objective value for both sides.
struct HexControlAction {
  HexCoor hex;
  int value = 0;

  static std::string Encode(HexCoor hex, int value);
  static HexControlAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'i': the scheduled reinforcement at the 1-based position (0 the last) arrived at the hex.
struct UnitArrivedAction {
  int position = 0;
  HexCoor hex;

  static std::string Encode(int position, HexCoor hex);
  static UnitArrivedAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'r': the phasing side placed the arrived reinforcement at the position.
struct ReinforcementPlacedAction {
  int position = 0;

  static std::string Encode(int position);
  static ReinforcementPlacedAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'w': the scheduled release at the position was carried out.
struct ReleasedAction {
  int position = 0;

  static std::string Encode(int position);
  static ReleasedAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'D': the scheduled withdrawal at the position was carried out.
struct WithdrawnAction {
  int position = 0;

  static std::string Encode(int position);
  static WithdrawnAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'l': the game's list of units that left the map.
struct RemovedUnitsAction {
  WithdrawnUnitsRecord units;

  static std::string Encode(const Control& game);
  static RemovedUnitsAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'v': supply and losses of both sides.
struct SideTotalsAction {
  SideTotalsRecord totals;

  static std::string Encode(const Control& game);
  static SideTotalsAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'C': the current weather.
struct WeatherAction {
  int weather = 0;

  static std::string Encode(const Control& game);
  static WeatherAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 's': the whole game; its side is the sender's local side. The frame then opens it (RemoteView::
// GameOpened); when it cannot, the message is refused with kGameNotOpened.
inline constexpr std::string_view kGameNotOpened = "the window could not open the game that arrived";

struct GameStateAction {
  int side = 0;
  std::string battle;

  static std::string Encode(const Control& game, int localSide);
  static GameStateAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'p': the phase ended at the sender's.
struct EndPhaseAction {
  static std::string Encode();
  static EndPhaseAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};
