/*
 * Paints a row of badges onto one canvas and saves it as a single PNG sheet, each badge placed by
 * its cell number.
 */
#include "tools/artgen/PlayerIconArt.h"

#include <string>

#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "kvb/kvb/remote/PlayerIconLayout.h"
#include "tools/artgen/BlockText.h"
#include "tools/artgen/Canvas.h"

namespace {

using namespace player_icons;

constexpr Colour kMask{kMaskRed, kMaskGreen, kMaskBlue};
constexpr Colour kBadge{38, 78, 140};
constexpr Colour kRim{20, 36, 70};
constexpr Colour kFigure{250, 246, 230};
constexpr int kDigitBlock = 2;

// A rounded badge filling the cell, its number in light blocks.
void Badge(Canvas& canvas, int cell) {
  const int left = cell * kCellWidth;
  // The two rim rectangles are each a pixel short in one direction, so the cell's four corner
  // pixels keep the mask colour and the badge looks rounded.
  canvas.FillRect(left + 1, 0, kCellWidth - 2, kCellHeight, kRim);
  canvas.FillRect(left, 1, kCellWidth, kCellHeight - 2, kRim);
  canvas.FillRect(left + 1, 1, kCellWidth - 2, kCellHeight - 2, kBadge);
  // Cell 0 stays a blank badge; the others show their own number.
  if (cell > 0) BlockText(canvas, std::to_string(cell), left + kCellWidth / 2, kCellHeight / 2, kDigitBlock, kFigure);
}

}  // namespace

void WritePlayerIcons(const std::filesystem::path& home) {
  Canvas canvas(kCellCount * kCellWidth, kCellHeight);
  // The mask must go down first, as the badges leave their corners unpainted.
  canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kMask);
  for (int cell = 0; cell < kCellCount; ++cell) Badge(canvas, cell);
  canvas.WritePng(home / org_images::kFolder / (std::string(kSheet) + ".png"));
}
