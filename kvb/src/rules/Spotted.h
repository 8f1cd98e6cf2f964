#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvb/src/rules/Sight.h"
#include "kvb/src/rules/SightLineMemo.h"

// A layer of the game object: spotting and fog of war. The two per-side spotted grids of
// Forces say what each side has seen of the other: 0 nothing, 1 spotted (identified), 2
// seen from afar. Every side's grid also marks its own occupied hexes with 1. The grids
// are rebuilt from nothing when a scenario opens and when phase 0 or 1 begins; between
// rebuilds, spotting from hexes and single-hex marks only raise levels.
//
// A hex has a spotter when it holds a unit that is not a supply wagon, routed or without
// crew; a weak spotter when it holds a wagon or a routed unit. Weak spotters see only
// within the identification range, and only from afar.
class Spotted : public Sight {
public:
  Spotted();
  ~Spotted() override;

  // Marks in the side's grid the enemy hexes the units of (x, y) see within the range.
  void SpotFromHex(int x, int y, int side, int range) override;
  // The distance to the nearest hex within the range and the visibility holding units of
  // the side that the local player may see, with fighting strength and in sight; 0 when none.
  int NearestVisibleUnitDistance(int x, int y, int side, int range) const override;
  // Loads through the lower layers, then sizes the layer's grids for the new map.
  bool Read(CharString& errorText) override;

  // Rebuilds both grids from nothing for the phasing side.
  void RecomputeSpotting();
  // The rebuild of a phase change; appends every hex whose level changed for either side,
  // or that an enemy action marked since the last update.
  void UpdateSpotting(LinkedList<HexCoor>& changedHexes);
  // After an enemy action put units into the hex: they become spotted when the other
  // side can see them. A hex already seen, from near or afar, stays as it is.
  void UpdateHexSpotted(int x, int y);
  // Some hex of the side, anywhere on the map, with a spotter sees (x, y).
  bool IsVisibleToSide(int x, int y, int side);
  // Some hex of the enemy of `side` (the owner of the units at (x, y)) within the range
  // and the visibility, on the ground or the wall, with a spotter sees (x, y).
  bool IsVisibleToSideWithin(int x, int y, int side, int range) const;
  // The hex's units are spotted by their enemy, or the side sees them; -1 stands for the
  // side opposing the hex's owner.
  bool IsSeenBy(int x, int y, int side);
  bool HasSpotter(int x, int y, bool weak) const;

private:
  class SweepScope;

  // The grids follow the map's size; a map set up without a read is met here too.
  void SizeGrids();
  // What the units of the phasing side's hex see, and what sees them back, among the
  // occupied hexes (every hex with units, in scan order).
  void SpotFromUnitsOfHex(int x, int y, int side, const std::vector<HexCoor>& occupied);
  // A sight line between the phasing side's hex and an occupied hex could change nothing:
  // both are spotted for good already and no fixed unit of the hex waits for an enemy that
  // near. The rebuild then draws no line, which on a large map in daylight saves most.
  bool SightChangesNothing(int x, int y, int hx, int hy, int side, int distance, bool spotter, bool weakSpotter) const;
  bool HasUnmarkedFixedUnit(int x, int y) const;
  // The rebuild's line between two hexes, from the memo when it holds it.
  bool SweepLineOfSight(int x, int y, int hx, int hy);
  // What a sight line through or to the hex depends on besides the map's size and the
  // heights: units, skirmishers, ships, standing structures, terrain and ground height.
  std::uint32_t SightState(int x, int y) const;
  // The enemy seen near the hex releases its fixed units at the next release.
  void MarkFixedUnitsForRelease(int x, int y);
  bool HasFortification(int x, int y) const;
  // Each side with units in sight of the empty works spots them.
  void SpotFortificationHex(int x, int y);
  // The side holding the hex on its wall when units stand there, else on the ground.
  int SideOnOccupiedLevel(int x, int y) const;
  void Raise(int side, int x, int y, int level);

  // Per side, the levels before the last rebuild; per hex, marked by an enemy action.
  std::array<HexTable<int>, 2> previousLevels_;
  HexTable<std::uint8_t> changedHexes_;
  SightLineMemo sightLines_;
};
