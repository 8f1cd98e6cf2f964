/*
 * Works out a whole hex map in the constructor and prints it as text in the form MapSource reads.
 * The steps share the members: terrain_ and levels_ hold one character per hex, riverColumns_ one
 * column per row, and statements_ the lines that follow both blocks. Later steps read what earlier
 * ones stored, so their order is part of the result. Variation comes from GroundNoise with fixed
 * seeds. WriteSource changes nothing, and CorpsScenario takes the places, bridges and river
 * columns from the finished map.
 */
#include "tools/demogen/CorpsMap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>

#include "kvb/src/Units/map/HexGeometry.h"
#include "tools/demogen/GroundNoise.h"

namespace {

constexpr int kRiverBaseColumn = 58;
constexpr std::size_t kChainHexesPerLine = 16;

// A hill gives no height at a distance equal to its radius or beyond. Where hills overlap,
// RaiseHills takes the higher one and does not add them up.
struct Hill {
  int x;
  int y;
  int radius;
  int height;
};

// The heights of the valley: Brack Hill and the western downs, the long eastern ridge and
// the knolls by the river.
constexpr std::array<Hill, 10> kHills = {{
    {18, 22, 16, 7},
    {30, 8, 10, 6},
    {10, 60, 14, 8},
    {36, 70, 9, 5},
    {44, 36, 8, 5},
    {92, 12, 14, 8},
    {100, 44, 18, 9},
    {86, 70, 12, 7},
    {112, 24, 10, 6},
    {74, 50, 7, 4},
}};

// Holds for levels 0 to 9 only, which RaiseHills ensures with its cap. Plant turns the character
// back into a number by subtracting '0'.
char LevelCharacter(int level) { return static_cast<char>('0' + level); }

bool IsRiverTerrain(char terrain) { return terrain == 'w' || terrain == 'u'; }

}  // namespace

CorpsMap::CorpsMap()
    : terrain_(kHeight, std::string(kWidth, '.')), levels_(kHeight, std::string(kWidth, '0')),
      riverColumns_(kHeight) {
  // The river comes first because RaiseHills, BuildPlaces and Plant all measure from
  // riverColumns_. Plant also needs the levels and the places, and LayRoads needs the places and
  // the water. Labels are appended last, so they follow the roads in statements_.
  CutRiver();
  RaiseHills();
  BuildPlaces();
  Plant();
  LayRoads();
  AddLabels();
}

bool CorpsMap::IsFirmGround(int x, int y) const {
  // This test must come first, since TerrainAt indexes the row and column without a bounds check.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
  const char terrain = TerrainAt(x, y);
  return terrain != 'w' && terrain != 'u' && terrain != 's' && terrain != 'x';
}

// The river winds within eight columns of the middle, never moving more than one column
// from row to row; at a bend the outer hex of the row is water too, so the river stays one
// chain of neighbours.
void CorpsMap::CutRiver() {
  int previous = kRiverBaseColumn;
  for (int y = 0; y < kHeight; ++y) {
    // Noise of 0 to 255 gives a swing of -8 to +7, so the river keeps to columns 50 to 65.
    const int wanted = kRiverBaseColumn + (GroundNoise(0, y + 4, 12, 11) - 128) * 8 / 128;
    const int column = std::clamp(wanted, previous - 1, previous + 1);
    riverColumns_[y] = column;
    SetTerrain(column, y, 'w');
    // Without this second water hex, a bend could leave the two rows' river hexes touching only at
    // a corner of the grid and not as neighbours.
    if (y > 0 && column != previous) SetTerrain(previous, y, 'w');
    previous = column;
  }
}

// Measures to the one stored column of each row, not to the extra water hex at a bend. The window
// includes row y itself, so for a row on the map the result is a real distance.
int CorpsMap::DistanceToRiver(int x, int y) const {
  int nearest = INT_MAX;
  for (int row = std::max(0, y - 12); row <= std::min(kHeight - 1, y + 12); ++row) {
    nearest = std::min(nearest, HexDistance(x, y, riverColumns_[row], row));
  }
  return nearest;
}

// Each hill falls off with the square of the distance: eight hexes from the hill of radius 16 and
// height 7 the level is 7 * (256 - 64) / 256, which is 5. The noise adds 0 or 1. The last limit is
// a third of the distance to the river, so a hex 8 from the river gets at most 2 whatever hill it
// lies on, and 9 keeps the level to one digit.
void CorpsMap::RaiseHills() {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int level = 0;
      for (const Hill& hill : kHills) {
        const int distance = HexDistance(x, y, hill.x, hill.y);
        if (distance >= hill.radius) continue;
        const int squared = hill.radius * hill.radius;
        level = std::max(level, hill.height * (squared - distance * distance) / squared);
      }
      level += GroundNoise(x, y, 6, 3) / 128;
      // The valley floor rises slowly away from the river.
      level = std::min({level, DistanceToRiver(x, y) / 3, 9});
      levels_[y][x] = LevelCharacter(level);
    }
  }
}

// Counts from the edge of the houses, so the result is zero or negative inside a place: the centre
// of a place of radius 2 gives -2. With no places it stays INT_MAX.
int CorpsMap::DistanceToPlaces(int x, int y) const {
  int nearest = INT_MAX;
  for (const MapPlace& place : places_) {
    nearest = std::min(nearest, HexDistance(x, y, place.centre.x, place.centre.y) - place.radius);
  }
  return nearest;
}

// Houses within each place's radius, a building or a hall at its heart, orchards on its
// edge and fields beyond.
void CorpsMap::BuildPlaces() {
  // An x of 0 is a marker for a river town, replaced below once its row's river column is looked
  // up. A place really meant for column 0 would be moved as well.
  places_ = {
      {"Brackenby", {18, 12}, 1, false},     {"Hollin Green", {12, 40}, 1, false},
      {"Wrayford", {24, 66}, 1, false},      {"Thornwick", {38, 26}, 1, false},
      {"Beck Hallam", {40, 52}, 1, false},   {"Callowmere", {0, 40}, 2, false},
      {"Marrowby", {0, 10}, 1, false},       {"Saltry", {80, 18}, 1, false},
      {"Edgemoor", {96, 36}, 1, false},      {"Fennick", {82, 56}, 1, false},
      {"Ravensholt", {104, 66}, 1, true},    {"Lindhurst", {108, 8}, 1, false},
  };
  // The two river towns stand on the east bank, beside their bridges.
  for (MapPlace& place : places_) {
    // Puts the nearest houses of the row two columns east of the river: with radius 2 the centre
    // lies 4 columns from it.
    if (place.centre.x == 0) place.centre.x = RiverColumn(place.centre.y) + place.radius + 2;
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (IsRiverTerrain(TerrainAt(x, y))) continue;
      // Every place is tried for each hex, so where two overlap the later one's houses or orchard
      // replace the earlier one's. Fields are laid only on hexes still '.'. A hex of the orchard
      // ring that fails the orchard noise can still become a field.
      for (const MapPlace& place : places_) {
        const int distance = HexDistance(x, y, place.centre.x, place.centre.y);
        if (distance == 0) {
          SetTerrain(x, y, place.hall ? 'c' : 'b');
        } else if (distance <= place.radius) {
          SetTerrain(x, y, 'v');
        } else if (distance == place.radius + 1 && GroundNoise(x, y, 2, 5) > 120) {
          SetTerrain(x, y, 'o');
        } else if (distance <= place.radius + 5 && TerrainAt(x, y) == '.' && GroundNoise(x, y, 3, 7) > 135) {
          SetTerrain(x, y, 'e');
        }
      }
    }
  }
}

// Woods on the higher ground away from the places, rough tops on the highest hills and
// marsh in the low southern meadows by the river.
void CorpsMap::Plant() {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Only hexes still clear are planted, and the two hexes beyond a place's houses stay open.
      if (TerrainAt(x, y) != '.' || DistanceToPlaces(x, y) <= 2) continue;
      const int level = levels_[y][x] - '0';
      if (level >= 7 && GroundNoise(x, y, 3, 13) > 150) {
        SetTerrain(x, y, 'r');
      } else if (GroundNoise(x, y, 7, 17) + level * 4 > 200) {
        SetTerrain(x, y, 'f');
      } else if (y > 48 && DistanceToRiver(x, y) <= 2 && GroundNoise(x, y, 4, 19) > 120) {
        SetTerrain(x, y, 's');
      }
    }
  }
}

// Walks greedily, keeping no record of other ways. Distance counts double and river terrain adds
// 1, so water only breaks ties: a wet hex 5 from the goal scores 11, a dry one at 5 scores 10 and
// a dry one at 6 scores 12. The result holds both ends, and just one hex if they are equal.
std::vector<HexCoor> CorpsMap::Route(HexCoor from, HexCoor to) const {
  std::vector<HexCoor> hexes{from};
  HexCoor here = from;
  while (!(here == to)) {
    HexCoor best;
    int bestDistance = INT_MAX;
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor next;
      if (!NeighborHex(direction, here.x, here.y, next, kWidth, kHeight)) continue;
      // Of equally near steps, the road keeps out of the water where it can.
      const int distance = HexDistance(next.x, next.y, to.x, to.y) * 2 + (IsRiverTerrain(TerrainAt(next.x, next.y)) ? 1 : 0);
      // Strictly less, so between equal scores the first direction wins and the route is
      // repeatable.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = next;
      }
    }
    here = best;
    hexes.push_back(here);
  }
  return hexes;
}

void CorpsMap::AddRoad(const char* feature, HexCoor from, HexCoor to, bool bridged) {
  const std::vector<HexCoor> hexes = Route(from, to);
  for (std::size_t i = 0; i < hexes.size(); ++i) {
    const HexCoor hex = hexes[i];
    // Hexes an earlier road turned into a ford are 'u' and are passed over. Every water hex on the
    // route is handled by itself, so a crossing at a bend may take two.
    if (TerrainAt(hex.x, hex.y) != 'w') continue;
    // A bridge needs the direction to the next hex, so a route's last hex cannot carry one.
    if (bridged && i + 1 < hexes.size()) {
      const HexCoor next = hexes[i + 1];
      bridges_.push_back({hex, HexDirection(hex.x, hex.y, next.x, next.y)});
    } else {
      SetTerrain(hex.x, hex.y, 'u');
    }
  }
  // Consecutive lines share a hex, because a chain marks only the sides between hexes on the same
  // line. A route of 20 hexes gives hexes 0 to 15 and then 15 to 19.
  for (std::size_t start = 0; start + 1 < hexes.size(); start += kChainHexesPerLine - 1) {
    std::string line = feature;
    for (std::size_t i = start; i < std::min(hexes.size(), start + kChainHexesPerLine); ++i) {
      line += ' ' + std::to_string(hexes[i].x) + ',' + std::to_string(hexes[i].y);
    }
    statements_.push_back(line);
  }
}

void CorpsMap::LayRoads() {
  // The name must match the spelling in BuildPlaces; an unknown one yields a default HexCoor
  // without any error.
  auto at = [this](const char* name) {
    for (const MapPlace& place : places_) {
      if (place.name == name) return place.centre;
    }
    return HexCoor{};
  };
  statements_.push_back("# The pike from the west road to the east road over the bridge of Callowmere.");
  // The pike's outer ends, 0,38 here and column 119 of row 42 below, are also written out in
  // CorpsScenario::WriteMapRecords, so change them together.
  AddRoad("Pike", {0, 38}, at("Thornwick"), false);
  AddRoad("Pike", at("Thornwick"), at("Callowmere"), true);
  AddRoad("Pike", at("Callowmere"), at("Edgemoor"), false);
  AddRoad("Pike", at("Edgemoor"), {kWidth - 1, 42}, false);
  statements_.push_back("# Roads between the places; the river road bridges the Callow at Marrowby.");
  AddRoad("Road", at("Brackenby"), at("Thornwick"), false);
  AddRoad("Road", at("Brackenby"), at("Marrowby"), true);
  AddRoad("Road", at("Marrowby"), at("Saltry"), false);
  AddRoad("Road", at("Saltry"), at("Lindhurst"), false);
  AddRoad("Road", at("Saltry"), at("Edgemoor"), false);
  AddRoad("Road", at("Hollin Green"), at("Beck Hallam"), false);
  // These places lie on opposite banks, so without a bridge the road turns the water on its route
  // into a ford.
  AddRoad("Road", at("Beck Hallam"), at("Callowmere"), false);
  AddRoad("Road", at("Wrayford"), at("Beck Hallam"), false);
  AddRoad("Road", at("Edgemoor"), at("Fennick"), false);
  AddRoad("Road", at("Fennick"), at("Ravensholt"), false);
  AddRoad("Road", {0, 62}, at("Wrayford"), false);
  statements_.push_back("# Cart tracks and the fords of the Callow.");
  AddRoad("Path", at("Hollin Green"), at("Brackenby"), false);
  AddRoad("Path", at("Wrayford"), at("Fennick"), false);
  AddRoad("Path", at("Thornwick"), at("Beck Hallam"), false);
  AddRoad("Path", at("Fennick"), at("Callowmere"), false);
}

void CorpsMap::AddLabels() {
  for (const MapPlace& place : places_) {
    statements_.push_back("label " + std::to_string(place.centre.x) + ".0 " + std::to_string(place.centre.y) +
                          ".6 1 1 0 " + place.name);
  }
  statements_.push_back("label " + std::to_string(RiverColumn(2)) + ".5 1.2 0 1 1 River Callow");
  // Both hill labels have fixed positions beside entries of kHills and do not follow a hill that
  // is moved.
  statements_.push_back("label 18.0 20.0 0 1 0 Brack Hill");
  statements_.push_back("label 100.0 44.0 0 1 0 Edgemoor Ridge");
}

// The order matters to MapSource: its tag line first, header values before the first block, and
// features and labels after the blocks, once the grid has its size.
void CorpsMap::WriteSource(std::ostream& out) const {
  out << "map-source 1\n"
         "# Callowdale: the valley of the River Callow, with twelve places, the east-west pike over\n"
         "# the bridge of Callowmere and the wooded downs on both banks. Made by fwn_demogen: change\n"
         "# the generator, not this file.\n"
      << "columns " << kWidth << "\nrows " << kHeight << "\nheight-step 10\ncompass 2\n\nterrain\n";
  for (const std::string& row : terrain_) out << row << '\n';
  out << "\nlevels\n";
  for (const std::string& row : levels_) out << row << '\n';
  out << '\n';
  for (const std::string& statement : statements_) out << statement << '\n';
}
