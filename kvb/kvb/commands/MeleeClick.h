#pragma once

#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"

class CommandFrame;
class Control;
class MeleeCommands;

// A map click from the current hex on a neighbouring hex that means a melee: the decision,
// and the melee the click begins or extends with the units selected in the current hex
// (or the move they can still make into the hex instead).
class MeleeClick {
public:
  // What adding the selected units by click came to.
  struct AttackersReport {
    CharString text;        // the odds, or the refusals one a line
    bool decided = false;   // every selected unit joined the attack
    std::vector<int> joined;  // the positions of the selected units that joined it
  };

  MeleeClick(Control& game, CommandFrame& frame, MeleeCommands& commands);

  // True when a click from `from` (the current hex) on `to` means a melee.
  bool IsMeleeClick(HexCoor from, HexCoor to);
  // Melees the target hex with the selection of the current hex, or moves into it, and
  // shows "Melee Status".
  void MeleeByClick();
  // A click in move mode during the Melee phase on the target hex: without a selection it
  // begins a melee there; otherwise the selection melees it, or charges into a hex the
  // enemy does not hold.
  void MeleePhaseClick();
  // Begins the melee against `to` unless it is the one being defined, and adds the
  // selected units of `from` one by one. Units that joined stay in the melee; a melee this
  // click began is dropped again when none of them joined.
  AttackersReport AddAttackersReport(HexCoor from, std::span<const int> positions, HexCoor to);

private:
  // The selection moves or charges into the hex rather than melee it; true when the click
  // was taken as a move.
  bool TakenAsMove(HexCoor from, std::vector<int> positions, HexCoor to);
  // A move in the Movement phase that pushes skirmishers out of the hex first.
  void MovePastSkirmishers(HexCoor from, std::vector<int>& positions, HexCoor to);
  // The attack goes against the wall level: every selected unit is on the wall or in a
  // siege tower, or `to` is a breached tower that `from` enters.
  bool AttacksWallLevel(HexCoor from, std::span<const int> positions, HexCoor to) const;
  // `tower` is a breached tower that `entry` gives access to.
  bool EntersBreachedTower(HexCoor tower, HexCoor entry) const;
  // The two hexes hold the opposing sides at the level.
  bool HeldByEnemies(HexCoor from, HexCoor to, int level) const;

  Control& game_;
  CommandFrame& frame_;
  MeleeCommands& commands_;
};
