#include "kvb/src/Units/map/TerrainType.h"

#include <array>

#include "common/addons/CharString.h"

namespace {

struct TerrainEntry {
  const char* name;
  char character;  // the one a map file is written with
  char alternative;  // a second character that reads as the same terrain, or 0
};

// Indexed by code. Blocked is every character not listed; maps write it as x.
constexpr std::array<TerrainEntry, kTerrainTypeCount> kTerrains = {{
    {"Blocked", 'x', 0},
    {"Clear", ' ', 0},
    {"Water", 'w', 0},
    {"Forest", 'f', 0},
    {"Orchard", 'o', 0},
    {"Marsh", 's', 0},
    {"Building", 'b', 0},
    {"Chateau", 'c', 0},
    {"Village", 'v', 't'},
    {"Rough", 'r', 0},
    {"Field", 'e', 'd'},
    {"Shallow", 'u', 0},
}};

bool IsKnown(TerrainType terrain) {
  const int code = static_cast<int>(terrain);
  return code >= 0 && code < kTerrainTypeCount;
}

}  // namespace

CharString TerrainName(TerrainType terrain) {
  return IsKnown(terrain) ? kTerrains[static_cast<int>(terrain)].name : "Unknown";
}

TerrainType TerrainFromMapCharacter(char c) {
  for (int code = 1; code < kTerrainTypeCount; ++code) {
    if (c == kTerrains[code].character || (c != 0 && c == kTerrains[code].alternative)) {
      return static_cast<TerrainType>(code);
    }
  }
  return TerrainType::Blocked;
}

char MapCharacterOfTerrain(TerrainType terrain) {
  return IsKnown(terrain) ? kTerrains[static_cast<int>(terrain)].character : 0;
}
