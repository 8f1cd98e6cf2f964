#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"

class Callbackk;

// The most actions one per-hex pass after the orders makes before it ends with a warning.
inline constexpr int kHexPassActionCap = 10000;

// A per-hex action that acted in the pass after the orders: the hex, the action's place in
// the pass's list and a hash of the hex's stack just before it acted (the units in order,
// with their facing, place and state bits).
struct HexPassMark {
  HexCoor hex;
  int action = 0;
  std::size_t stack = 0;
  bool operator<(const HexPassMark& other) const {
    return std::tie(hex.x, hex.y, action, stack) < std::tie(other.hex.x, other.hex.y, other.action, other.stack);
  }
};

// The movement used that keeps a unit from moving again this phase.
inline constexpr int kMovementSpent = 1000;

// What the computer's movement step keeps between its calls: each call does one action,
// so the text of the last action, the passes still open for the order being worked on and
// the hexes its moves aim at live here. (A struct of its own: the opportunity-fire layer
// has a targetHex of its own that these names must not hide.)
struct AiMoveState {
  // Every member but the step text and the trip-fire callback back to its start value, as
  // at opening a scenario and at every phase.
  void Reset() {
    AiMoveState start;
    start.stepText = std::move(stepText);
    start.tripFireNotify = tripFireNotify;
    *this = std::move(start);
  }

  // The four passes open again, as they always open: together.
  void OpenPasses() { placeReinforcements = skirmishMoveAllowed = chargeAllowed = recomputeOrderArea = true; }

  // The next order starts without targets, with its passes open; the placement pass is the phase's.
  void StartOrder() {
    targetHex = screenHex = destinationHex = sidestepHex = HexCoor();
    sidestepState = 0;
    lineArm = -1;
    skirmishMoveAllowed = chargeAllowed = recomputeOrderArea = true;
  }

  // The description of the last action.
  CharString stepText;
  // The reinforcement placement pass is still open.
  bool placeReinforcements = true;
  // The skirmisher move may still be chosen for the current order.
  bool skirmishMoveAllowed = true;
  // The charge move may still be chosen for the current order.
  bool chargeAllowed = true;
  // The current order's area is rebuilt before its tactical pass.
  bool recomputeOrderArea = true;
  // The target of the current line or lone-unit move, and the path target of the column moves.
  HexCoor targetHex;
  // The hex the skirmisher screen and the tactical pass move toward.
  HexCoor screenHex;
  // The current order's effective destination, set by every strategic move.
  HexCoor destinationHex;
  // 0, 1 or 2: the alternation of the line target between targetHex and sidestepHex.
  std::int32_t sidestepState = 0;
  HexCoor sidestepHex;
  // The current order moves one leader or unit on its own.
  bool loneUnitOrder = false;
  // The arm of the unit for which targetHex was last chosen; -1 for none.
  std::int32_t lineArm = -1;
  // The interface's trip-fire callback, run whenever a computer move leaves opportunity
  // fire pending; not owned, null until the interface installs it.
  Callbackk* tripFireNotify = nullptr;
  // The per-hex pass after the orders: what acted so far (one mark per action, so never more
  // marks than the cap), so that a hex brought back to a stack it already had does not
  // repeat what it did then; the number of actions and the most it may make.
  std::set<HexPassMark> hexPassMarks;
  int hexPassActions = 0;
  int hexPassActionCap = kHexPassActionCap;
};
