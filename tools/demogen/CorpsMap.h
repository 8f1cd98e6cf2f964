#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"

// A village, town or hall of the map, with the radius of its houses in hexes.
struct MapPlace {
  std::string name;
  HexCoor centre;
  int radius = 0;
  bool hall = false;  // a walled hall stands in the middle
};

// A bridge over the river where a road crosses it; the direction is the road's.
struct MapBridge {
  HexCoor hex;
  HexDirection direction;
};

// Callowdale, the map of the corps battle: a broad valley of 120 x 80 hexes with the River
// Callow running north to south through its middle, wooded hills on both sides, twelve
// places joined by roads, the pike crossing the river by the bridge of Callowmere and a
// second bridge at Marrowby. Everything is worked out from fixed numbers, so the map is the
// same on every run; it is written as a map source for the map tool.
class CorpsMap {
public:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 80;

  CorpsMap();

  // The map source's terrain character of a hex ('.' clear, 'w' water, ...).
  char TerrainAt(int x, int y) const { return terrain_[y][x]; }
  // On the map, and ground where troops can stand in formation: no water, ford or marsh.
  bool IsFirmGround(int x, int y) const;
  // The river's column in a row.
  int RiverColumn(int y) const { return riverColumns_[y]; }
  const std::vector<MapPlace>& Places() const { return places_; }
  const std::vector<MapBridge>& Bridges() const { return bridges_; }

  void WriteSource(std::ostream& out) const;

private:
  void RaiseHills();
  void CutRiver();
  void Plant();
  void BuildPlaces();
  void LayRoads();
  // A road from hex to hex, each step to the neighbour nearest the goal; where it meets
  // the river it crosses by a bridge or, without one, by a ford.
  void AddRoad(const char* feature, HexCoor from, HexCoor to, bool bridged);
  std::vector<HexCoor> Route(HexCoor from, HexCoor to) const;
  void AddLabels();
  int DistanceToRiver(int x, int y) const;
  int DistanceToPlaces(int x, int y) const;
  void SetTerrain(int x, int y, char terrain) { terrain_[y][x] = terrain; }

  std::vector<std::string> terrain_;
  std::vector<std::string> levels_;
  std::vector<int> riverColumns_;
  std::vector<MapPlace> places_;
  std::vector<MapBridge> bridges_;
  std::vector<std::string> statements_;  // hexside features and labels, in source order
};
