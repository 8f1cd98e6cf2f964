#pragma once

// The players' number icons of the multi-player window, "Org/Players.png" in the game home:
// one row of cells, cell n showing the number n of a player's place in its side's list (cell
// 0 a plain badge). White pixels are transparent. The art generator paints it at this layout.
namespace player_icons {
inline constexpr const char* kSheet = "Players";
inline constexpr int kCellWidth = 18;
inline constexpr int kCellHeight = 12;
// A badge for every place a full session can give, and cell 0.
inline constexpr int kCellCount = 17;
inline constexpr unsigned char kMaskRed = 255;
inline constexpr unsigned char kMaskGreen = 255;
inline constexpr unsigned char kMaskBlue = 255;
}  // namespace player_icons
