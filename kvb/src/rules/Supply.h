#pragma once

#include <cstdint>

#include "kvb/src/rules/MoveFire.h"

// A layer of the game object: ammunition supply. Once a player turn, at the start of the
// Movement phase, the phasing side's units low on or out of ammunition draw from a supply
// wagon in their own hex, or from the nearest one a short way off that can be reached
// without passing next to the enemy.
class Supply : public MoveFire {
public:
  Supply();
  ~Supply() override;

  // Loads through the lower layers, then sizes the search grid for the new map.
  bool Read(CharString& errorText) override;

  // The resupply step: every hex of the phasing side, column by column. Hexes whose units
  // were resupplied, and the hexes of the wagons they drew from, are appended; the report
  // line, when units were checked, is appended to the report, which is returned.
  CharString ResupplyPhase(CharString& report, LinkedList<HexCoor>& changedHexes);
  // The units of one hex: each one of the phasing side with a weapon that is not single
  // use, low on or out of ammunition, counts as checked; unless routed it draws the tenth
  // of its strength (rounded up) from a source and is fully supplied. Afterwards the
  // hex's emptied wagons leave it.
  void ResupplyHex(int x, int y, LinkedList<HexCoor>& changedHexes, int& checked, int& resupplied);
  // The hex the unit at (x, y) draws from: its own, else the nearest reached ring by
  // ring within 8 hexes (40-metre scale) or 5; the source's first wagon gives the need.
  // False, with nothing spent, when there is none.
  bool FindSupplySource(int need, int x, int y, HexCoor& source);
  // The hex holds a wagon the nation may draw from: of its own nation, or of its side
  // when the side shares supply. The wagon's points are not compared with the need.
  bool CanSupplyFrom(int nation, int x, int y, int need) const;
  // Gives the hex the ring number when it has none yet, neither it nor a neighbour holds
  // the enemy's units, and a neighbour across a passable hexside has the ring before.
  bool ExtendRing(int x, int y, int ring, int enemySide);

private:
  static constexpr std::int8_t kNoRing = -1;
  void SizeRings();
  // The rings reach this many hexes from the unit.
  int SearchRadius() const;
  // A unit the step looks at: the side's, with a weapon that is not single use, short of ammunition.
  bool NeedsAmmunition(const MapUnit& unit, int side) const;

  // The ring of each hex during one search; kNoRing where none has been reached.
  HexTable<std::int8_t> rings_{kNoRing};
};
