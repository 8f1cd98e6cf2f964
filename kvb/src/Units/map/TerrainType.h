#pragma once

class CharString;

// The terrain of a hex, stored as its code.
enum class TerrainType : int {
  Blocked = 0,
  Clear = 1,
  Water = 2,
  Forest = 3,
  Orchard = 4,
  Marsh = 5,
  Building = 6,
  Chateau = 7,
  Village = 8,
  Rough = 9,
  Field = 10,
  Shallow = 11,
};

inline constexpr int kTerrainTypeCount = 12;

// "Blocked", "Clear", ...; "Unknown" for a code outside 0 to 11.
CharString TerrainName(TerrainType terrain);

// The terrain of a map-file terrain row character: blank Clear, w Water, f Forest,
// o Orchard, s Marsh, b Building, c Chateau, t or v Village, r Rough, d or e Field,
// u Shallow; any other character Blocked.
TerrainType TerrainFromMapCharacter(char c);
// The character a map file stores for the terrain (x for Blocked); 0 for an unknown code.
char MapCharacterOfTerrain(TerrainType terrain);
