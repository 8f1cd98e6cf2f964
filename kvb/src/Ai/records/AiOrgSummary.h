#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/HexArea.h"

class Item;

// An organisation with less fire strength than this share of its men counts as weakened.
inline constexpr double kWeakenedFireShare = 0.5;

// A running count of one organisation's units on the map (or of one item's), from which
// the computer opponent refreshes its orders: strengths, where the units stand, who leads
// them and what kinds of units they are. Counted units are the units that are neither
// leaders nor wagons nor captured.
struct AiOrgSummary {
  explicit AiOrgSummary(const Item* summarised = nullptr) : organization(summarised) {}

  // Adds one unit standing at the hex; the mark says the caller has picked it out.
  // Wagons are left out; a gun counts 25 men a gun.
  void AddUnit(const MapUnit& unit, HexCoor hex, bool mark);
  // Adds the whole of another summary, what it took in from its own descendants included,
  // as a sub-organisation: its strengths go to the sub-strengths. Area, leader, marked and
  // the own strengths stay.
  void Merge(const AiOrgSummary& other);

  // The men of the organisation and of those below it.
  int TotalStrength() const { return strength + subStrength; }
  int TotalFireStrength() const { return fireStrength + subFireStrength; }
  // The mean hex of the counted units, truncated; (-1, -1) without any.
  HexCoor Centroid() const;
  // More than half the counted units stand on a fort wall.
  bool IsMostlyOnWall() const;

  const Item* organization = nullptr;  // not owned
  HexArea area;  // every unit added, leaders included
  int strength = 0;
  int subStrength = 0;
  int fireStrength = 0;
  int subFireStrength = 0;
  int sumX = 0;
  int sumY = 0;
  int unitCount = 0;
  int wallCount = 0;
  bool marked = false;     // some unit came with the mark
  bool allMarked = true;   // no unit but a leader came without it
  bool allImmobile = true;  // no unit free to move and with a movement allowance came
  MapUnit leader;  // the last commanding leader added
  HexCoor leaderHex;
  // Of every item added that is not a commanding leader:
  bool allArmTwoOrThree = true;  // cavalry or artillery
  bool allGuns = true;
  bool allShips = true;
  bool allUnarmed = true;
  // A gun, an engineer or a ladder came before any unit on a wall.
  bool siegeCapable = false;
};
