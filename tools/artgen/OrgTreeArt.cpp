#include "tools/artgen/OrgTreeArt.h"

#include <string>

#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/NationColours.h"

namespace {

using namespace org_images;

constexpr Colour kMask{kMaskRed, kMaskGreen, kMaskBlue};
constexpr Colour kInk{40, 40, 48};
constexpr Colour kPaper{236, 232, 214};
constexpr Colour kGold{214, 168, 40};
constexpr Colour kWood{120, 84, 44};
constexpr Colour kWater{70, 120, 180};
constexpr int kItemKinds = 10;
static_assert(kKindCells == kItemKinds);

void Outline(Canvas& canvas, int left, int top, int width, int height, Colour colour) {
  canvas.FillRect(left, top, width, 1, colour);
  canvas.FillRect(left, top + height - 1, width, 1, colour);
  canvas.FillRect(left, top, 1, height, colour);
  canvas.FillRect(left + width - 1, top, 1, height, colour);
}

// A framed plate, the sign of a formation.
void Plate(Canvas& canvas, int left, int top, int width, int height) {
  canvas.FillRect(left, top, width, height, kPaper);
  Outline(canvas, left, top, width, height, kInk);
}

// An organisation: a plate under bars, five for an army down to one for a brigade.
void Organisation(Canvas& canvas, int left, int level) {
  Plate(canvas, left + 2, 7, 14, 9);
  const int bars = 5 - level;
  const int first = left + 9 - (bars * 3 - 1) / 2;
  for (int bar = 0; bar < bars; ++bar) canvas.FillRect(first + bar * 3, 2, 2, 4, kGold);
  canvas.FillRect(left + 4, 11, 10, 1, level <= 1 ? kGold : kInk);
}

// A leader: a pennant on a staff.
void Leader(Canvas& canvas, int left) {
  canvas.FillRect(left + 4, 2, 2, 14, kWood);
  for (int row = 0; row < 7; ++row) canvas.FillRect(left + 6, 2 + row, 10 - row * 10 / 7, 1, kGold);
}

// A combat unit: the crossed plate of foot.
void Unit(Canvas& canvas, int left) {
  Plate(canvas, left + 2, 4, 14, 10);
  canvas.Line(left + 2, 4, left + 15, 13, kInk);
  canvas.Line(left + 2, 13, left + 15, 4, kInk);
}

// Supply: a wagon on two wheels.
void Wagon(Canvas& canvas, int left) {
  canvas.FillRect(left + 2, 6, 14, 6, kWood);
  Outline(canvas, left + 2, 6, 14, 6, kInk);
  for (const int wheel : {5, 13}) {
    canvas.FillRect(wheel - 1 + left, 12, 3, 3, kInk);
  }
}

// A ship: a hull on the water, with a mast and sail unless it is a river boat.
void Ship(Canvas& canvas, int left, bool withSail) {
  canvas.FillRect(left + 1, 15, 16, 2, kWater);
  for (int row = 0; row < 3; ++row) canvas.FillRect(left + 2 + row, 12 + row, 14 - 2 * row, 1, kWood);
  if (!withSail) {
    canvas.Line(left + 4, 10, left + 1, 16, kInk);
    return;
  }
  canvas.FillRect(left + 8, 2, 1, 10, kInk);
  canvas.FillRect(left + 4, 3, 9, 7, kPaper);
  Outline(canvas, left + 4, 3, 9, 7, kInk);
}

// A nation: its flag on a staff, a lighter band across it.
void Flag(Canvas& canvas, int left, int nation) {
  const Colour colour = NationColour(nation);
  canvas.FillRect(left + 2, 1, 2, 16, kWood);
  canvas.FillRect(left + 4, 2, 13, 9, colour);
  canvas.FillRect(left + 4, 5, 13, 3, Mix(colour, kPaper, 0.6));
  Outline(canvas, left + 4, 2, 13, 9, kInk);
}

void PaintKind(Canvas& canvas, int kind, int left) {
  switch (kind) {
    case 5: Leader(canvas, left); return;
    case 6: Unit(canvas, left); return;
    case 7: Wagon(canvas, left); return;
    case 8: Ship(canvas, left, true); return;
    case 9: Ship(canvas, left, false); return;
    default: Organisation(canvas, left, kind);
  }
}

}  // namespace

void WriteOrgTreeArt(const std::filesystem::path& home) {
  Canvas canvas(kCellCount * kCellWidth, kCellHeight);
  canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), kMask);
  for (int kind = 0; kind < kKindCells; ++kind) PaintKind(canvas, kind, kind * kCellWidth);
  for (int nation = 0; nation < kMaxNations; ++nation) Flag(canvas, (kFirstNationCell + nation) * kCellWidth, nation);
  canvas.WritePng(home / kFolder / (std::string(kSidesSheet) + ".png"));
}
