#pragma once

#include <array>
#include <string_view>

#include "kvb/src/Units/tables/NationLimits.h"

// The hex panel's pictures in the game home's "Info" folder, with the sizes the panel lays
// its boxes out by; the art generator paints them at these sizes. Keyed pictures are
// transparent where nothing is painted.
struct InfoArt {
  std::string_view name;
  int width;
  int height;
  bool keyed;
};

namespace info_art {
inline constexpr int kBoxHeight = 129;
inline constexpr int kUnitCellWidth = 192;    // half of "Unitbox"
inline constexpr int kLeaderCellWidth = 128;  // half of "Leaderbox"
inline constexpr int kPictureWidth = 96;      // "Units" and "Unknown" cells
inline constexpr int kPictureHeight = 85;
inline constexpr int kPicturesPerRow = 10;
inline constexpr int kPictureRows = 10;
inline constexpr int kPortraitWidth = 48;     // "Leaders" and "Anon" cells
inline constexpr int kPortraitHeight = 60;
inline constexpr int kPortraitsPerRow = 12;
inline constexpr int kPortraitRows = 8;
inline constexpr int kStripWidth = 96;        // "Unitname" and the army strips
inline constexpr int kStripHeight = 14;
}  // namespace info_art

inline constexpr std::array<InfoArt, 26> kInfoArt{{
    {"TerrainH", 120, info_art::kBoxHeight, false},
    {"TerrainV", info_art::kUnitCellWidth, info_art::kBoxHeight, false},
    {"BlankboxH", 64, info_art::kBoxHeight, false},
    {"BlankboxV", info_art::kUnitCellWidth, 64, false},
    {"Unitbox", 2 * info_art::kUnitCellWidth, info_art::kBoxHeight * kMaxNations, false},
    {"Leaderbox", 2 * info_art::kLeaderCellWidth, info_art::kBoxHeight * kMaxNations, false},
    {"Unitname", info_art::kStripWidth, info_art::kStripHeight, false},
    {"SideAArmy", info_art::kStripWidth, info_art::kStripHeight, false},
    {"SideBArmy", info_art::kStripWidth, info_art::kStripHeight, false},
    {"Unknown", 2 * info_art::kPictureWidth, info_art::kPictureHeight, true},
    {"Units", info_art::kPicturesPerRow * info_art::kPictureWidth, info_art::kPictureRows * info_art::kPictureHeight, true},
    {"Leaders", info_art::kPortraitsPerRow * info_art::kPortraitWidth, info_art::kPortraitRows * info_art::kPortraitHeight, true},
    {"Anon", info_art::kPortraitsPerRow * info_art::kPortraitWidth, kMaxNations * info_art::kPortraitHeight, true},
    // Scroll arrows: the vertical layout's pair stands side by side under the last box, the
    // horizontal layout's one over the other after it.
    {"ShiftUpU", 96, 20, false},    {"ShiftUpD", 96, 20, false},    {"ShiftUpX", 96, 20, false},
    {"ShiftDownU", 96, 20, false},  {"ShiftDownD", 96, 20, false},  {"ShiftDownX", 96, 20, false},
    {"ShiftLeftU", 24, 64, false},  {"ShiftLeftD", 24, 64, false},  {"ShiftLeftX", 24, 64, false},
    {"ShiftRightU", 24, 64, false}, {"ShiftRightD", 24, 64, false}, {"ShiftRightX", 24, 64, false},
}};
