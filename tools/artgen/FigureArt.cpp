/*
 * Paints the cells of the 3D unit sheets: figures, the bases under them and the symbols, one cell
 * a call. A cell's row, column or index is decoded into nation, facing and kind, and small helpers
 * then draw a man, horse, gun, wagon, ship or flag around a foot point. The helpers measure nearly
 * everything as a share of a height, so the same code serves cells of different sizes. Nothing is
 * kept between calls. Within a picture the order of the calls matters, since later shapes lie over
 * earlier ones: dark outlines go first, and riders come after their horses.
 */
#include "tools/artgen/FigureArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kvb/src/view/art/FigureSheets3D.h"
#include "tools/artgen/NationColours.h"
#include "tools/artgen/SheetCanvas.h"
#include "tools/artgen/SheetCell.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Colour kOutline{40, 40, 40};
constexpr Colour kSkin{236, 200, 170};
constexpr Colour kWood{128, 88, 48};
constexpr Colour kIron{70, 70, 76};
constexpr Colour kHorse{120, 80, 50};
constexpr Colour kGold{240, 200, 60};
constexpr Colour kWhite{250, 250, 250};
constexpr Colour kEarth{120, 96, 60};

// The coats of the icon rows, which any nation's units wear: drab shades that are no
// nation's colour, so the bases and flags alone tell whose a figure is.
Colour IconColour(int row) {
  static constexpr std::array<Colour, 6> kCoats{
      {{110, 115, 120}, {150, 140, 110}, {170, 160, 130}, {120, 105, 90}, {140, 140, 135}, {95, 95, 90}}};
  // Rows beyond the sixth start again at the first coat: row 7 takes coat 1. The row must not be
  // negative, or the cast turns it into a huge number.
  return kCoats[static_cast<std::size_t>(row) % kCoats.size()];
}

Colour Lighter(Colour c, double share) { return Mix(c, kWhite, share); }

// The way a figure faces on the sheet, foreshortened as the raised map is seen from the south.
struct Heading {
  // Screen directions: dx grows to the right, dy downward. The pair is not of length one, as dy
  // stays within 0.55 either way.
  double dx;
  double dy;
};

Heading Facing(int direction) {
  // Direction 0 gives minus 90 degrees, which is up on a sheet whose y grows downward, and each
  // step turns 60 degrees clockwise. Direction 1 is minus 30 degrees, so dx is 0.87 and dy is -0.5
  // * 0.55, about -0.28.
  const double angle = direction * kPi / 3 - kPi / 2;
  return {std::cos(angle), std::sin(angle) * 0.55};
}

// A negative distance goes behind the figure. A step up or down the sheet comes out at 0.55 of its
// length, so depth looks foreshortened.
Spot Along(Spot from, Heading h, double distance) { return {from.x + h.dx * distance, from.y + h.dy * distance}; }
Spot Across(Spot from, Heading h, double distance) { return {from.x - h.dy * distance * 1.8, from.y + h.dx * distance / 1.8}; }

// At least one pixel, so that thin lines do not fade out in small cells.
double Thick(double size, double share) { return std::max(1.0, size * share); }

// A man standing with his feet at `feet`, `h` pixels tall, his pike toward the facing.
void Man(SheetCanvas& canvas, Spot feet, double h, Colour coat, Heading facing) {
  const double hip = feet.y - h * 0.4;
  canvas.Line({feet.x - h * 0.08, feet.y}, {feet.x, hip}, Thick(h, 0.08), kOutline);
  canvas.Line({feet.x + h * 0.08, feet.y}, {feet.x, hip}, Thick(h, 0.08), kOutline);
  // The dark ellipse goes first and the smaller coat over it, which leaves a rim of 0.04 h all
  // round.
  canvas.FillEllipse(feet.x, feet.y - h * 0.6, h * 0.15, h * 0.23, kOutline);
  canvas.FillEllipse(feet.x, feet.y - h * 0.6, h * 0.11, h * 0.19, coat);
  canvas.FillEllipse(feet.x, feet.y - h * 0.88, h * 0.09, h * 0.09, kSkin);
  const Spot shoulder{feet.x, feet.y - h * 0.65};
  // The tip is raised by 0.45 h on top of the facing, so the pike points upward even when the man
  // faces down the sheet: there dy adds 0.19 h, and the tip still ends 0.26 h above the shoulder.
  canvas.Line(shoulder, {shoulder.x + facing.dx * h * 0.35, shoulder.y + facing.dy * h * 0.35 - h * 0.45}, Thick(h, 0.05),
              kWood);
}

// A horse seen from its side or its end, with a rider when asked.
void Horse(SheetCanvas& canvas, Spot feet, double h, Colour coat, Heading facing, bool rider) {
  // Seen from its end (dx 0) the horse is 0.12 h to each side of its middle; at the slanted
  // facings (dx 0.87) it is about 0.31 h. Legs and head are placed from this length and follow it.
  const double length = h * (0.12 + 0.22 * std::abs(facing.dx));
  const Spot body{feet.x, feet.y - h * 0.38};
  for (const double side : {-0.7, 0.7}) {
    canvas.Line({body.x + side * length, body.y}, {body.x + side * length, feet.y}, Thick(h, 0.06), kOutline);
  }
  canvas.FillEllipse(body.x, body.y, length + h * 0.04, h * 0.14, kOutline);
  canvas.FillEllipse(body.x, body.y, length, h * 0.11, kHorse);
  const Spot head = Along(body, facing, length + h * 0.08);
  canvas.FillEllipse(head.x, head.y - h * 0.12, h * 0.07, h * 0.08, kHorse);
  // The rider's feet are put at the middle of the body, and he is drawn last so that he covers the
  // horse. The coat colours him alone; the horse keeps its own brown.
  if (rider) Man(canvas, {body.x, body.y}, h * 0.6, coat, facing);
}

void Gun(SheetCanvas& canvas, Spot feet, double h, Heading facing) {
  const Spot axle{feet.x, feet.y - h * 0.15};
  // The barrel runs from 0.3 h behind the axle to 0.45 h ahead of it, with the muzzle end lifted a
  // little. The wheels follow, so they lie over it.
  canvas.Line(Along(axle, facing, -h * 0.3), Along({axle.x, axle.y - h * 0.05}, facing, h * 0.45), Thick(h, 0.12), kIron);
  for (const double side : {-1.0, 1.0}) {
    const Spot wheel = Across(axle, facing, side * h * 0.14);
    canvas.FillEllipse(wheel.x, wheel.y, h * 0.1, h * 0.12, kOutline);
    canvas.FillEllipse(wheel.x, wheel.y, h * 0.06, h * 0.08, kWood);
  }
}

void Wagon(SheetCanvas& canvas, Spot feet, double h, Heading facing) {
  const Spot box{feet.x, feet.y - h * 0.3};
  canvas.Line(Along(box, facing, -h * 0.3), Along(box, facing, h * 0.1), Thick(h, 0.3), kWood);
  // The pale cover is a second thick stroke above the box and covers the same stretch of it.
  canvas.Line(Along({box.x, box.y - h * 0.15}, facing, -h * 0.3), Along({box.x, box.y - h * 0.15}, facing, h * 0.1),
              Thick(h, 0.2), {230, 225, 200});
  // Without a rider the coat has no effect, so any colour would do here.
  Horse(canvas, Along(feet, facing, h * 0.42), h * 0.8, kHorse, facing, false);
}

void Ship(SheetCanvas& canvas, Spot feet, double h, Heading facing, Colour sail, double share) {
  // The share shrinks hull, mast height and sail together, while the width of the mast still
  // follows h. The hull is longest at the slanted facings, as with the horse.
  const double length = h * share * (0.25 + 0.35 * std::abs(facing.dx));
  // The fixed pixels, two here and one for the wood, keep a dark rim below and above the hull even
  // when the ship is small.
  canvas.FillEllipse(feet.x, feet.y - h * 0.12, length, h * 0.12 * share + 2, kOutline);
  canvas.FillEllipse(feet.x, feet.y - h * 0.14, length * 0.9, h * 0.09 * share + 1, kWood);
  canvas.Line({feet.x, feet.y - h * 0.15}, {feet.x, feet.y - h * 0.75 * share}, Thick(h, 0.04), kOutline);
  canvas.FillPolygon({{feet.x + 1, feet.y - h * 0.7 * share},
                      {feet.x + h * 0.22 * share, feet.y - h * 0.45 * share},
                      {feet.x + 1, feet.y - h * 0.25 * share}},
                     sail);
}

// A small flag on a pole: the pole from (x, bottom) up, the cloth to its right.
void Flag(SheetCanvas& canvas, double x, double top, double bottom, double width, Colour cloth, bool swallowTail) {
  // Top must be the smaller y, as the pole's length, its thickness and the cloth's height all come
  // from bottom - top.
  canvas.Line({x, bottom}, {x, top}, Thick(bottom - top, 0.07), kOutline);
  const double h = (bottom - top) * 0.45;
  if (swallowTail) {
    // The notch reaches back to 0.6 of the width at half the cloth's height. This shape gets no
    // dark rim, unlike the square cloth below.
    canvas.FillPolygon({{x, top}, {x + width, top}, {x + width * 0.6, top + h / 2}, {x + width, top + h}, {x, top + h}}, cloth);
  } else {
    canvas.FillRect(static_cast<int>(x), static_cast<int>(top), static_cast<int>(width), static_cast<int>(h), kOutline);
    // The cloth lies one pixel inside the dark rectangle on every side, so the rim takes two
    // pixels off the width and the height.
    canvas.FillRect(static_cast<int>(x) + 1, static_cast<int>(top) + 1, static_cast<int>(width) - 2, static_cast<int>(h) - 2,
                    cloth);
  }
}

// Figures of the formed infantry sheet: line, column and block by the facing group.
void Infantry(SheetCanvas& canvas, Spot feet, double h, Colour coat, Heading facing, int group) {
  // Spacing of the men, measured along the ground by Along and Across, so the formation turns with
  // the facing.
  const double step = h * 0.2;
  if (group == 1) {
    // The front man is drawn first, so each man behind lies over the one ahead of him.
    for (int k = 2; k >= -2; --k) Man(canvas, Along(feet, facing, k * step), h * 0.55, coat, facing);
  } else if (group == 2) {
    for (int r = 1; r >= -1; --r) {
      for (int c = -1; c <= 1; ++c) Man(canvas, Across(Along(feet, facing, r * step), facing, c * step), h * 0.5, coat, facing);
    }
  } else {
    // Any group other than 1 or 2 gets the line: five men side by side.
    for (int k = -2; k <= 2; ++k) Man(canvas, Across(feet, facing, k * step), h * 0.55, coat, facing);
  }
}

void Scattered(SheetCanvas& canvas, Spot feet, double h, Colour coat, Heading facing) {
  // Offsets from the foot point as shares of h; positive y is lower on the sheet. The group spans
  // 0.65 h from left to right at any size.
  static constexpr Spot kSpots[] = {{-0.3, -0.05}, {0.15, 0.05}, {0.35, -0.1}, {-0.05, 0.1}};
  for (const Spot& s : kSpots) Man(canvas, {feet.x + s.x * h, feet.y + s.y * h}, h * 0.45, coat, facing);
}

// Crossed swords over the whole square of the melee mark.
void MeleeMark(SheetCanvas& canvas, const Cell& cell) {
  // Height is taken to equal the width, as only the width is read.
  const double s = cell.width;
  const double l = cell.left;
  const double t = cell.top;
  canvas.Line({l + s * 0.2, t + s * 0.2}, {l + s * 0.8, t + s * 0.8}, Thick(s, 0.06), kIron);
  canvas.Line({l + s * 0.8, t + s * 0.2}, {l + s * 0.2, t + s * 0.8}, Thick(s, 0.06), kIron);
  // The two gold bars cross the lower ends of the blades as hilts.
  canvas.Line({l + s * 0.3, t + s * 0.62}, {l + s * 0.38, t + s * 0.7}, Thick(s, 0.1), kGold);
  canvas.Line({l + s * 0.7, t + s * 0.62}, {l + s * 0.62, t + s * 0.7}, Thick(s, 0.1), kGold);
}

}  // namespace

void PaintFigure3D(SheetCanvas& canvas, const Cell& cell, int type, int rows) {
  // Type 1 puts two nations in a row, six cells each, so an odd count is rounded up to a
  // half-filled row. The nation rows are the last ones of the sheet, and firstNationRow is counted
  // back from its end.
  const int nationRows = type == 1 ? (kArtNations + 1) / 2 : kArtNations;
  const int firstNationRow = rows - nationRows;
  // Types 0 and 3 have no nation rows, and in type 5 every row is a nation, which the lines below
  // handle apart.
  const bool nationRow = type != 0 && type != 3 && type != 5 && cell.row >= firstNationRow;
  // For type 1, column 7 of the first nation row gives 2 * 0 + 1, nation 1. On icon rows the
  // number can be negative, so it must not be used unless nationRow is set or the type is 5.
  const int nation = type == 5 ? cell.row : type == 1 ? 2 * (cell.row - firstNationRow) + cell.column / 6 : cell.row - firstNationRow;
  const Colour coat = nationRow || type == 5 ? NationColour(nation) : IconColour(cell.row);
  const Heading facing = Facing(cell.column % 6);
  const double h = cell.height;
  const Spot feet{cell.CentreX(), cell.top + h * 0.72};
  switch (type) {
    case 0:
      Gun(canvas, feet, h * 0.8, facing);
      // The crewed guns; the last rows hold the uncrewed ones by weapon letter.
      if (cell.row < rows - kGunLetterRows) Man(canvas, Along(feet, facing, -h * 0.35), h * 0.5, coat, facing);
      return;
    case 1:
      if (nationRow) {
        // The facing is turned round here: the column of direction 0 shows a rider heading down
        // the sheet. The scattered men of type 2 are turned in the same way.
        Horse(canvas, Along(feet, facing, -h * 0.1), h * 0.8, coat, {-facing.dx, -facing.dy}, true);
      } else {
        // Two riders abreast, 0.24 h apart on the ground, the right-hand one over the left.
        Horse(canvas, Across(feet, facing, -h * 0.12), h * 0.75, coat, facing, true);
        Horse(canvas, Across(feet, facing, h * 0.12), h * 0.75, coat, facing, true);
      }
      return;
    case 2:
      if (!nationRow) {
        // Six cells make a facing group, so columns 0 to 5 are the line, 6 to 11 the column and 12
        // to 17 the block.
        Infantry(canvas, feet, h, coat, facing, cell.column / 6);
      } else if (cell.column < 6) {
        Scattered(canvas, feet, h, coat, {-facing.dx, -facing.dy});
      } else if (cell.column == 12 && cell.row == firstNationRow) {
        // One cell holds the mark for all nations; the other cells from column 6 on in the nation
        // rows stay empty.
        MeleeMark(canvas, cell);
      }
      return;
    case 3:
      // Row 0 the wagons; the other rows a gun limbered behind its team.
      if (cell.row == 0) {
        Wagon(canvas, feet, h, facing);
      } else {
        // Gun and horse stand 0.3 h behind and ahead of the foot point, which keeps the pair
        // centred on the base.
        Gun(canvas, Along(feet, facing, -h * 0.3), h * 0.6, facing);
        Horse(canvas, Along(feet, facing, h * 0.3), h * 0.8, coat, facing, true);
      }
      return;
    case 4:
      if (nationRow) {
        Scattered(canvas, feet, h * 0.9, coat, facing);
      } else {
        Man(canvas, {feet.x - h * 0.12, feet.y}, h * 0.55, coat, facing);
        // The second man stands a little nearer the viewer and is drawn later, so he overlaps the
        // first.
        Man(canvas, {feet.x + h * 0.12, feet.y + h * 0.06}, h * 0.55, coat, facing);
      }
      return;
    case 5: {
      const bool mounted = cell.column < 6;
      if (mounted) {
        Horse(canvas, feet, h * 0.8, coat, facing, true);
      } else {
        Man(canvas, feet, h * 0.6, coat, facing);
      }
      // The flag is gold for every nation; the coat alone tells them apart.
      Flag(canvas, feet.x + h * 0.18, cell.top + h * 0.1, feet.y - h * 0.2, h * 0.22, kGold, true);
      return;
    }
    default:
      if (nationRow) {
        // Type 6 and any type not named above. The nation's ship is drawn at 0.6 of full size,
        // then two men over its hull.
        Ship(canvas, feet, h, facing, Lighter(coat, 0.3), 0.6);
        Man(canvas, {feet.x - h * 0.08, feet.y - h * 0.12}, h * 0.25, coat, facing);
        Man(canvas, {feet.x + h * 0.08, feet.y - h * 0.12}, h * 0.25, coat, facing);
      } else {
        Ship(canvas, feet, h, facing, {240, 235, 215}, 1.0);
      }
      return;
  }
}

void PaintBase3D(SheetCanvas& canvas, const Cell& cell, int rows) {
  // Row 0 and the first row of the second half hold the bases without nation.
  const int half = rows / 2;
  // Both halves repeat the same order of rows and differ in their tint: tint 1 in the first, tint
  // 2 in the second.
  const bool secondHalf = cell.row >= half;
  const int row = secondHalf ? cell.row - half : cell.row;
  Colour face{150, 150, 150};
  bool selected = false;
  int tint = 0;
  if (row == 0) {
    if (cell.column >= 3 && secondHalf) return;
    // In row 0 columns 0 to 2 are tinted and the rest plain grey; the second half has just its
    // three tinted cells.
    tint = cell.column < 3 ? (secondHalf ? 2 : 1) : 0;
  } else {
    const int k = row - 1;
    // Four rows serve two nations, three columns each: plain, selected, tinted, tinted and
    // selected. With k 5 and column 4 this gives 2 * 1 + 1, nation 3, selected and without tint.
    face = NationColour(2 * (k / 4) + cell.column / 3);
    selected = k % 2 == 1;
    tint = k % 4 >= 2 ? (secondHalf ? 2 : 1) : 0;
  }
  if (tint == 1) face = Lighter(face, 0.55);
  if (tint == 2) face = Mix(face, {250, 220, 40}, 0.6);
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  // The larger oval shows as a rim round the face, and its colour marks the selection.
  canvas.FillEllipse(cx, cy, cell.width * 0.47, cell.height * 0.44, selected ? kGold : kOutline);
  canvas.FillEllipse(cx, cy, cell.width * 0.42, cell.height * 0.34, face);
  const Heading front = Facing(cell.column % 3);
  // Facing up, the mark ends 0.55 * 0.7, about 0.39 of the height, above the middle: past the
  // face's edge at 0.34 but inside the rim at 0.44.
  canvas.Line({cx, cy}, {cx + front.dx * cell.width * 0.4, cy + front.dy * cell.height * 0.7}, Thick(cell.height, 0.08),
              kOutline);
}

// Tests the cell's index against ranges and returns from the first that matches. All positions are
// shares of the width, so the cells are taken as square.
bool PaintSymbol3D(SheetCanvas& canvas, const Cell& cell) {
  const double s = cell.width;
  const double l = cell.left;
  const double t = cell.top;
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  const int n = cell.index;
  if (n >= 12 && n <= 14) {  // wrecked guns
    // The three cells differ in the barrel's tilt: n - 13 is -1, 0 or 1, which puts its right end
    // at 0.42, 0.5 or 0.58 of the cell.
    canvas.Line({l + s * 0.25, t + s * 0.65}, {l + s * 0.75, t + s * 0.5 + (n - 13) * s * 0.08}, Thick(s, 0.1), kIron);
    canvas.FillEllipse(l + s * 0.35, t + s * 0.72, s * 0.1, s * 0.06, kWood);
    return true;
  }
  if (n >= 15 && n <= 17) {  // the fallen
    // One, two or three bodies for cells 15, 16 and 17, each lower and further right than the
    // last.
    for (int k = 0; k <= n - 15; ++k) {
      const double y = t + s * (0.5 + 0.12 * k);
      canvas.Line({l + s * (0.3 + 0.1 * k), y}, {l + s * (0.62 + 0.1 * k), y + s * 0.04}, Thick(s, 0.08), {110, 90, 80});
      canvas.FillEllipse(l + s * (0.28 + 0.1 * k), y, s * 0.05, s * 0.05, kSkin);
    }
    return true;
  }
  if (n == 18) {  // a wrecked wagon
    canvas.FillPolygon({{l + s * 0.2, t + s * 0.55}, {l + s * 0.7, t + s * 0.45}, {l + s * 0.75, t + s * 0.6}, {l + s * 0.25, t + s * 0.7}}, kWood);
    canvas.FillEllipse(l + s * 0.7, t + s * 0.72, s * 0.08, s * 0.05, kOutline);
    return true;
  }
  if (n == 19) {  // a supply source: barrels and a pennant
    for (const double x : {0.35, 0.55}) canvas.FillEllipse(l + s * x, t + s * 0.7, s * 0.09, s * 0.12, kWood);
    Flag(canvas, l + s * 0.45, t + s * 0.2, t + s * 0.62, s * 0.25, kWhite, true);
    return true;
  }
  if (n >= 24 && n < 24 * (kArtNations + 1) + 21) {
    // Nation blocks of 24 cells start at cell 24. Cell 63 is 63 / 24 - 1, nation 1, and kind 15, a
    // heap of one.
    const int nation = n / 24 - 1;
    const int kind = n % 24;
    const Colour colour = NationColour(nation);
    switch (kind) {
      case 0: Flag(canvas, l + s * 0.3, t + s * 0.15, t + s * 0.9, s * 0.45, colour, false); return true;  // objective
      case 1: Flag(canvas, l + s * 0.45, t + s * 0.1, t + s * 0.5, s * 0.3, colour, false); return true;   // infantry
      case 2: Flag(canvas, l + s * 0.45, t + s * 0.1, t + s * 0.5, s * 0.3, colour, true); return true;    // cavalry
      case 3:  // guard: the colours on a gold ground
        Flag(canvas, l + s * 0.45, t + s * 0.08, t + s * 0.5, s * 0.34, kGold, false);
        // The patch is smaller than the cloth, so gold shows all round it.
        canvas.FillRect(static_cast<int>(l + s * 0.5), static_cast<int>(t + s * 0.12), static_cast<int>(s * 0.24),
                        static_cast<int>(s * 0.11), colour);
        return true;
      case 4:  // units seen from afar
        canvas.FillEllipse(cx, cy + s * 0.1, s * 0.22, s * 0.1, {90, 90, 90});
        canvas.FillEllipse(cx, cy - s * 0.05, s * 0.08, s * 0.16, colour);
        return true;
      default:
        // Kinds 5 to 11 and 21 to 23 have no picture, and nothing has been painted when they are
        // turned down.
        if (kind < 12 || kind > 20) return false;
        // Heaps of losses: one, two or three of the fallen in the nation's colour.
        const int heap = kind < 18 ? 1 : kind < 20 ? 2 : 3;
        // Kinds 12 to 17 draw one body, 18 and 19 two, and 20 three.
        for (int k = 0; k < heap; ++k) {
          const double y = t + s * (0.45 + 0.1 * k);
          canvas.Line({l + s * (0.25 + 0.06 * k), y}, {l + s * (0.65 + 0.06 * k), y + s * 0.05}, Thick(s, 0.08), colour);
          canvas.FillEllipse(l + s * (0.23 + 0.06 * k), y, s * 0.05, s * 0.05, kSkin);
        }
        return true;
    }
  }
  if (n >= 384 && n < 396) {  // abatis
    // The twelve cells share one picture; the index plays no part.
    for (int k = 0; k < 3; ++k) {
      canvas.Line({l + s * (0.2 + 0.2 * k), t + s * 0.75}, {l + s * (0.35 + 0.2 * k), t + s * 0.45}, Thick(s, 0.05), kWood);
    }
    return true;
  }
  if (n >= 396 && n < 408) {  // trench
    canvas.Line({l + s * 0.15, t + s * 0.7}, {l + s * 0.85, t + s * 0.62}, Thick(s, 0.1), kEarth);
    return true;
  }
  if (n >= 408 && n < 418) {  // ladders, leaning by their direction
    // Cells go left, upright, right in turn: 408 gives -1, 409 gives 0, 410 gives 1. The lean
    // moves the top of the rails while their feet stay put.
    const double lean = ((n - 408) % 3 - 1) * s * 0.15;
    for (const double side : {-0.1, 0.1}) {
      canvas.Line({cx + side * s, t + s * 0.9}, {cx + side * s + lean, t + s * 0.15}, Thick(s, 0.04), kWood);
    }
    // The rails rise 0.75 of the cell, so steps of 0.125 set five rungs at sixths of the height.
    // Each is shifted by the same sixths of the lean, which keeps it between the rails.
    for (int r = 1; r < 6; ++r) {
      const double y = t + s * (0.9 - 0.125 * r);
      const double shift = lean * r / 6;
      canvas.Line({cx - s * 0.1 + shift, y}, {cx + s * 0.1 + shift, y}, Thick(s, 0.03), kWood);
    }
    return true;
  }
  if (n >= 432 && n < 456) {  // commanders' flags by the level commanded, marked ones gold
    // Dark for either side: the nations' colours are the bases' and the units' flags.
    const int level = (n - 432) % 6;
    const bool marked = n >= 444;
    const Colour cloth = Mix({30, 30, 30}, {100, 100, 100}, level / 5.0);
    // The second six of each twelve are swallow-tailed. Cell 440 is level 2, dark and
    // swallow-tailed, with three dots.
    Flag(canvas, l + s * 0.3, t + s * 0.05, t + s * 0.7, s * 0.5, marked ? kGold : cloth, (n - 432) % 12 >= 6);
    // Level 0 has five dots and the darkest cloth, level 5 no dot and the lightest.
    for (int k = 0; k < 5 - level; ++k) {
      canvas.FillEllipse(l + s * (0.4 + 0.08 * k), t + s * 0.18, s * 0.03, s * 0.03, kWhite);
    }
    return true;
  }
  if (n >= 456 && n < 468) {  // breastworks and stakes along their side
    // The result may be 6 or 7, which Facing takes as one full turn past 0 and 1.
    const Heading along = Facing((n - 456) % 6 + 2);
    const Spot from{cx - along.dx * s * 0.3, cy - along.dy * s * 0.3};
    const Spot to{cx + along.dx * s * 0.3, cy + along.dy * s * 0.3};
    if (n < 462) {
      canvas.Line(from, to, Thick(s, 0.14), kEarth);
    } else {
      for (int k = 0; k <= 4; ++k) {
        // Five stakes at the quarters of the line, both ends included.
        const Spot p{from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4};
        canvas.Line(p, {p.x + s * 0.05, p.y - s * 0.15}, Thick(s, 0.04), kWood);
      }
    }
    return true;
  }
  // No range matched, and the cell has been left untouched.
  return false;
}
