#pragma once

#include <cstdint>

#include "kvb/src/rules/Command.h"

// A layer of the game object: isolation of units cut off from their side, under the
// optional rule "Isolation Rules". A unit is
// isolated when its hex cannot be reached from a supply source of its side (the map's
// edge, Blocked hexes and the hexes the scenario names) through hexes the side may pass.
// Isolated units carry the isolated flag, which the command check, siege fatigue and
// melee read; connected guns regain artillery ammunition one level a turn.
class Isolation : public Command {
public:
  Isolation();
  ~Isolation() override;

  // Loads through the lower layers, then sizes the connected grid for the new map.
  bool Read(CharString& errorText) override;

  // The isolation step of the side: floods from every source, then marks the side's
  // units. The list of isolated units, under its heading, is appended to the report,
  // which is returned; hexes where a unit's isolated flag changed are appended.
  CharString IsolationPhase(CharString& report, int side, LinkedList<HexCoor>& changedHexes);

  bool IsSupplySourceHex(int x, int y, int side) const;
  bool IsPassableForSide(int x, int y, int side) const;
  // The side's supply may pass from the hex into its neighbour: water, tower, breach and
  // gate rules, then the hexside.
  bool CanCrossTo(HexCoor from, HexCoor to, int side) const;
  // Marks connected every hex reached from the source through passable hexes, each once.
  void FloodFromSource(int x, int y, int side);
  // Marks the side's units of the hex; the lines of the isolated ones come back.
  CharString IsolateHex(int x, int y, int side);
  void MarkIsolated(MapUnit& unit);
  // Clears the flag; a connected gun whose nation has artillery ammunition left regains
  // one level of it, a single-use weapon never leaving "out".
  void MarkConnected(MapUnit& unit);
  bool IsConnected(int x, int y) const { return connected_.At(x, y) != 0; }

private:
  void SizeGrid();
  bool HasEnemyNeighbor(HexCoor hex, int enemy, bool skipBreachedFort) const;
  bool IsBreachedFortHex(int x, int y) const;

  HexTable<std::uint8_t> connected_;
  bool changed_ = false;  // an isolated flag changed in the hex being marked
  int listed_ = 0;        // isolated units named by the step so far
};
