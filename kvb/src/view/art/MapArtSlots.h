#pragma once

#include <array>
#include <optional>
#include <string_view>

// The 67 terrain sheets of the map view. A 2D family is three slots in a row ("100", "50"
// and "200" sheets), a 3D family two ("100" and "50"). Layers name a family by its first
// slot.
inline constexpr int kMapArtSlotCount = 67;

enum MapArtFamily : int {
  kArt2DGround = 0,
  kArt2DGroundAlternative = 3,
  kArt2DFeatures = 6,
  kArt2DMain = 9,
  kArt2DRoads = 12,
  kArt2DRails = 15,
  kArt2DPaths = 18,
  kArt2DFords = 21,
  kArt2DHexSides = 24,
  kArt2DHexEdges = 27,
  kArt2DBridge = 30,
  kArt3DGround = 33,
  kArt3DWater = 35,
  kArt3DFeatures = 37,
  kArt3DTrees = 39,
  kArt3DMain = 41,
  kArt3DRoads = 43,
  kArt3DRails = 45,
  kArt3DStreams = 47,
  kArt3DCreeks = 49,
  kArt3DPaths = 51,
  kArt3DHexEdges = 53,
  kArt3DBlocked = 55,
  kArt3DBridge = 57,
  kArt3DFords = 59,
  kArt3DBridgeS = 61,
  kArt3DSlopes = 63,
  kArt3DSlopesRoads = 65,
};

// The sheet name of each slot, without folder or extension.
const std::array<std::string_view, kMapArtSlotCount>& MapArtSlotNames();

// The sheet holding the compass and other map symbols, loaded with the terrain sheets.
inline constexpr std::string_view kMapSymbolSheet = "2DSymbols50a";

// The art folder of a season code: "" (none), "Snow/", "Frozen/", "Autumn/", "Arid/";
// nothing for an unknown code, which leaves the folder as it was.
std::optional<std::string_view> SeasonFolder(int season);
inline constexpr int kSeasonCount = 5;
