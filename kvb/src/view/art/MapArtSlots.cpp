/*
 * Holds the fixed tables that turn slot numbers into sheet names and season codes into folders.
 * Both are indexed directly, so their order is part of the contract with the header's constants.
 */
#include "kvb/src/view/art/MapArtSlots.h"

const std::array<std::string_view, kMapArtSlotCount>& MapArtSlotNames() {
  // The order must match MapArtFamily: kArt2DRoads is 12, so 12, 13 and 14 are the "100", "50" and
  // "200" road sheets. An extra name fails to compile, but a missing one would leave an empty name
  // at the end.
  static constexpr std::array<std::string_view, kMapArtSlotCount> kNames{
      "2DGround100",     "2DGround50",     "2DGround200",    "2DGroundd100",   "2DGroundd50",
      "2DGroundd200",    "2DFeatures100",  "2DFeatures50",   "2DFeatures200",  "2DMain100",
      "2DMain50",        "2DMain200",      "2DRoads100",     "2DRoads50",      "2DRoads200",
      "2DRails100",      "2DRails50",      "2DRails200",     "2DPaths100",     "2DPaths50",
      "2DPaths200",      "2DFords100",     "2DFords50",      "2DFords200",     "2DHexSides100",
      "2DHexSides50",    "2DHexSides200",  "2DHexEdges100",  "2DHexEdges50",   "2DHexEdges200",
      "2DBridge100",     "2DBridge50",     "2DBridge200",    "3DGround100",    "3DGround50",
      "3DWater100",      "3DWater50",      "3DFeatures100",  "3DFeatures50",   "3DTrees100",
      "3DTrees50",       "3DMain100",      "3DMain50",       "3DRoads100",     "3DRoads50",
      "3DRails100",      "3DRails50",      "3DStreams100",   "3DStreams50",    "3DCreeks100",
      "3DCreeks50",      "3DPaths100",     "3DPaths50",      "3DHexEdges100",  "3DHexEdges50",
      "3DBlocked100",    "3DBlocked50",    "3DBridge100",    "3DBridge50",     "3DFords100",
      "3DFords50",       "3DBridgeS100",   "3DBridgeS50",    "3DSlopes100",    "3DSlopes50",
      "3DSlopesRoads100", "3DSlopesRoads50"};
  return kNames;
}

std::optional<std::string_view> SeasonFolder(int season) {
  // The folders keep their trailing slash because FindMapArtFile joins folder and file name
  // without adding one.
  static constexpr std::string_view kFolders[kSeasonCount] = {"", "Snow/", "Frozen/", "Autumn/", "Arid/"};
  if (season < 0 || season >= kSeasonCount) return std::nullopt;
  return kFolders[season];
}
