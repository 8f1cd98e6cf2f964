/*
 * Writes the pictures of the information panel into the Info folder: plain panels, box frames,
 * unit pictures, portraits and scroll arrows. Each painter looks up its picture's size by name,
 * draws on a canvas of that size and saves it under the same name, so one string ties size and
 * file together. Flat panels use Canvas, while the figures use SheetCanvas. The painters share no
 * state and could run in any order. A Canvas picture that cannot be written throws, and the ones
 * after it are then not made.
 */
#include "tools/artgen/InfoArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kvb/src/view/hexinfo/InfoArtLayout.h"
#include "kvb/src/view/hexinfo/UnitPictureRows.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/NationColours.h"
#include "tools/artgen/SheetCanvas.h"

namespace {

using namespace info_art;

constexpr Colour kSlate{46, 52, 64};
constexpr Colour kSlateLight{70, 78, 94};
constexpr Colour kParchment{120, 96, 64};
constexpr Colour kParchmentDark{84, 64, 40};
constexpr Colour kGold{230, 190, 60};
constexpr Colour kBlackEdge{16, 16, 16};

// The name must be an entry of kInfoArt, so a new picture needs its entry there before it is
// painted here. The reference points into that table.
const InfoArt& Layout(std::string_view name) {
  return *std::find_if(kInfoArt.begin(), kInfoArt.end(), [name](const InfoArt& art) { return art.name == name; });
}

std::filesystem::path InfoPath(const std::filesystem::path& home, std::string_view name) {
  // The view is copied into a std::string first because a string_view cannot be joined to a
  // literal with +.
  return home / "Info" / (std::string(name) + ".png");
}

// A colour per picture of a unit or a leader, spread round the colour wheel and kept dark
// enough for light text. The pictures are no nation's: a nation's colour is its own.
Colour PictureColour(int picture) {
  // Multiples of this fraction, the golden ratio less one, spread evenly round the wheel, so
  // neighbouring pictures get hues far apart. Times 6, the whole part picks a sixth of the wheel
  // and the rest the place within it. Picture 1 gives 3.71: case 3 with f 0.71, which makes red
  // 60, green 86 and blue 150.
  const double hue = std::fmod(picture * 0.61803398875, 1.0) * 6.0;
  const double f = hue - std::floor(hue);
  // Maps 0 to 1 onto 60 to 150, so no channel is black or bright.
  const auto channel = [](double v) { return static_cast<std::uint8_t>(60 + v * 90); };
  switch (static_cast<int>(hue)) {
    case 0: return {channel(1), channel(f), channel(0)};
    case 1: return {channel(1 - f), channel(1), channel(0)};
    case 2: return {channel(0), channel(1), channel(f)};
    case 3: return {channel(0), channel(1 - f), channel(1)};
    case 4: return {channel(f), channel(0), channel(1)};
    // The last sixth: hue stays below 6, so this is case 5.
    default: return {channel(1), channel(0), channel(1 - f)};
  }
}

void PlainPicture(const std::filesystem::path& home, std::string_view name, Colour from, Colour to, Colour edge) {
  const InfoArt& art = Layout(name);
  Canvas canvas(art.width, art.height);
  canvas.Gradient(0, 0, art.width, art.height, from, to);
  // The frame comes after the gradient, which would otherwise cover it.
  canvas.Frame(0, 0, art.width, art.height, edge, 1);
  canvas.WritePng(InfoPath(home, name));
}

// Box frames: a row of 129 pixels per nation, the normal cell left and the selected one right.
void BoxSheet(const std::filesystem::path& home, std::string_view name, int cellWidth) {
  const InfoArt& art = Layout(name);
  Canvas canvas(art.width, art.height);
  // The sheet needs kMaxNations * kBoxHeight rows; whatever falls outside the canvas is clipped
  // without an error.
  for (int nation = 0; nation < kMaxNations; ++nation) {
    const Colour colour = NationColour(nation);
    const int top = nation * kBoxHeight;
    // The flag doubles as the column: 0 puts the cell at the left edge, 1 one cell width further.
    for (int selected = 0; selected < 2; ++selected) {
      const int left = selected * cellWidth;
      // Shaded from a fifth black at the top to just over half black at the bottom, so the
      // nation's hue stays visible.
      canvas.Gradient(left, top, cellWidth, kBoxHeight, Mix(colour, {0, 0, 0}, 0.2), Mix(colour, {0, 0, 0}, 0.55));
      canvas.Frame(left, top, cellWidth, kBoxHeight, kBlackEdge, 1);
      // Set one pixel in, so the gold lies inside the black edge and does not replace it.
      if (selected) canvas.Frame(left + 1, top + 1, cellWidth - 2, kBoxHeight - 2, kGold, 3);
    }
  }
  canvas.WritePng(InfoPath(home, name));
}

// Four soldiers in a row, with spears, or with bows for archers.
void FootPicture(SheetCanvas& sheet, int left, int top, Colour coat, bool bows) {
  for (int i = 0; i < 4; ++i) {
    // Spreads the four men evenly from 16 pixels inside the left edge to 16 inside the right.
    // Dividing by 3.0 keeps the fractions that whole numbers would lose.
    const double x = left + 16 + i * (kPictureWidth - 32) / 3.0;
    const double body = top + 46.0;
    sheet.FillEllipse(x, body, 6, 12, coat);
    sheet.FillEllipse(x, body - 16, 5, 5, {228, 196, 160});
    if (bows) {
      // Two strokes meeting at x + 15 make the bent bow, and the thin line joins their free ends
      // as the string.
      sheet.Line({x + 8, body - 20}, {x + 15, body - 4}, 3, {150, 96, 40});
      sheet.Line({x + 15, body - 4}, {x + 8, body + 12}, 3, {150, 96, 40});
      sheet.Line({x + 8, body - 20}, {x + 8, body + 12}, 1, {240, 240, 240});
    } else {
      // The spear starts below the middle of the body and ends above the head, whose centre is 16
      // up.
      sheet.Line({x + 7, body + 8}, {x + 7, body - 30}, 2, {200, 200, 210});
    }
  }
}

// Two riders with lances on their horses.
void HorsePicture(SheetCanvas& sheet, int left, int top, Colour coat) {
  for (int i = 0; i < 2; ++i) {
    // The riders' middles are 28 and 68 pixels from the cell's left edge.
    const double x = left + 28 + i * 40;
    sheet.FillEllipse(x, top + 52, 16, 9, {96, 64, 40});
    sheet.FillEllipse(x + 15, top + 44, 5, 7, {96, 64, 40});
    sheet.Line({x - 12, top + 58.0}, {x - 12, top + 72.0}, 3, {96, 64, 40});
    sheet.Line({x + 12, top + 58.0}, {x + 12, top + 72.0}, 3, {96, 64, 40});
    // Rider after horse, so his body covers its back; the lance comes last and crosses both.
    sheet.FillEllipse(x, top + 36, 6, 12, coat);
    sheet.FillEllipse(x, top + 20, 5, 5, {228, 196, 160});
    sheet.Line({x - 10, top + 40.0}, {x + 20, top + 8.0}, 2, {200, 200, 210});
  }
}

// A siege engine: a timber frame on two wheels with its throwing arm raised.
void GunPicture(SheetCanvas& sheet, int left, int top, Colour coat) {
  const Colour timber{110, 76, 40};
  sheet.FillRect(left + 18, top + 54, 60, 8, timber);
  sheet.Line({left + 30.0, top + 56.0}, {left + 48.0, top + 30.0}, 5, timber);
  sheet.Line({left + 66.0, top + 56.0}, {left + 48.0, top + 30.0}, 5, timber);
  // The arm starts near the peak where the two struts meet and rises to the right, with the stone
  // at its tip.
  sheet.Line({left + 48.0, top + 32.0}, {left + 82.0, top + 10.0}, 4, {70, 50, 30});
  sheet.FillEllipse(left + 82, top + 12, 6, 6, {120, 120, 120});
  sheet.FillEllipse(left + 26, top + 66, 10, 10, {60, 40, 20});
  sheet.FillEllipse(left + 70, top + 66, 10, 10, {60, 40, 20});
  // The man beside the engine is the one part in the cell's own coat colour.
  sheet.FillEllipse(left + 12, top + 48, 5, 10, coat);
  sheet.FillEllipse(left + 12, top + 34, 4, 4, {228, 196, 160});
}

// A covered supply wagon drawn by a horse.
void WagonPicture(SheetCanvas& sheet, int left, int top, Colour cover) {
  sheet.FillRect(left + 34, top + 44, 50, 16, {120, 84, 44});
  sheet.FillEllipse(left + 59, top + 44, 25, 18, cover);
  sheet.FillRect(left + 34, top + 44, 50, 2, {80, 56, 30});
  sheet.FillEllipse(left + 44, top + 66, 9, 9, {60, 40, 20});
  sheet.FillEllipse(left + 74, top + 66, 9, 9, {60, 40, 20});
  // The shaft joins the front of the wagon to the horse, which faces left.
  sheet.Line({left + 34.0, top + 56.0}, {left + 22.0, top + 56.0}, 2, {80, 56, 30});
  sheet.FillEllipse(left + 16, top + 52, 12, 8, {96, 64, 40});
  sheet.FillEllipse(left + 6, top + 44, 4, 6, {96, 64, 40});
  sheet.Line({left + 8.0, top + 58.0}, {left + 8.0, top + 72.0}, 3, {96, 64, 40});
  sheet.Line({left + 24.0, top + 58.0}, {left + 24.0, top + 72.0}, 3, {96, 64, 40});
}

// A ship under sail on the water.
void ShipPicture(SheetCanvas& sheet, int left, int top, Colour sail) {
  // The water goes first. The hull then reaches down to 68, four pixels below the water's edge at
  // 64, so the ship sits in it and not on it.
  sheet.FillRect(left + 4, top + 64, kPictureWidth - 8, 16, {50, 90, 150});
  sheet.FillPolygon({{left + 10.0, top + 52.0}, {left + 86.0, top + 52.0}, {left + 74.0, top + 68.0}, {left + 22.0, top + 68.0}},
                    {110, 70, 36});
  sheet.Line({left + 48.0, top + 54.0}, {left + 48.0, top + 6.0}, 3, {80, 56, 30});
  sheet.FillPolygon({{left + 30.0, top + 12.0}, {left + 66.0, top + 12.0}, {left + 70.0, top + 44.0}, {left + 26.0, top + 44.0}},
                    sail);
  sheet.FillPolygon({{left + 50.0, top + 4.0}, {left + 62.0, top + 8.0}, {left + 50.0, top + 12.0}}, {200, 40, 40});
}

// A picture cell: the figure of the kind its row holds, in the cell's own colours, on
// ground (ships bring their own water).
void UnitPictureCell(SheetCanvas& sheet, int left, int top, int index) {
  // Coat and ground come from different picture numbers: index * 7 + 3 cannot equal index, so the
  // figure does not take its hue from the same number as the ground. Cell 0 uses 3 for the coat
  // and 0 for the ground.
  const Colour coat = PictureColour(index * 7 + 3);
  const UnitPicture kind = UnitPictureOfRow(index / kPicturesPerRow);
  // The ground must come before the figure, whose feet or wheels stand on it. ShipPicture paints
  // its water in the same strip.
  if (kind != UnitPicture::Ships) {
    sheet.FillRect(left + 4, top + 60, kPictureWidth - 8, 20, Mix(PictureColour(index), {90, 120, 70}, 0.6));
  }
  // There is no default, so a new kind needs a case here; without one its cells would show bare
  // ground.
  switch (kind) {
    case UnitPicture::Foot: return FootPicture(sheet, left, top, coat, false);
    case UnitPicture::Archers: return FootPicture(sheet, left, top, coat, true);
    case UnitPicture::Horse: return HorsePicture(sheet, left, top, coat);
    case UnitPicture::Guns: return GunPicture(sheet, left, top, coat);
    // Covers and sails are drawn 0.6 of the way to a pale cloth colour, so the cell's own hue
    // still shows faintly.
    case UnitPicture::Wagons: return WagonPicture(sheet, left, top, Mix(coat, {240, 230, 200}, 0.6));
    case UnitPicture::Ships: return ShipPicture(sheet, left, top, Mix(coat, {240, 240, 230}, 0.6));
  }
}

void UnitPictures(const std::filesystem::path& home) {
  const InfoArt& art = Layout("Units");
  SheetCanvas sheet(art.width, art.height);
  // Counts row by row: the remainder gives the column and the quotient the row. UnitPictureCell
  // divides by the same kPicturesPerRow to find the kind, so the two must stay in step.
  for (int i = 0; i < kPicturesPerRow * kPictureRows; ++i) {
    UnitPictureCell(sheet, (i % kPicturesPerRow) * kPictureWidth, (i / kPicturesPerRow) * kPictureHeight, i);
  }
  sheet.WritePng(InfoPath(home, "Units"));
}

// Two unidentified stacks: a grey crowd with a question mark, side A then side B.
void UnknownPictures(const std::filesystem::path& home) {
  const InfoArt& art = Layout("Unknown");
  SheetCanvas sheet(art.width, art.height);
  const Colour sides[2] = {SideColour(0), SideColour(1)};
  for (int side = 0; side < 2; ++side) {
    const int left = side * kPictureWidth;
    // The crowd is half grey, which leaves a hint of the side's colour.
    for (int i = 0; i < 5; ++i) sheet.FillEllipse(left + 16 + i * 16, 60, 7, 16, Mix(sides[side], {90, 90, 90}, 0.5));
    // The question mark is built by covering: a pale disc, a smaller one in the side's colour that
    // leaves a ring, a block that bites into the ring's lower left, then the stem and the dot. In
    // another order the later shapes would hide the wrong parts.
    sheet.FillEllipse(left + 48, 26, 14, 14, {230, 230, 230});
    sheet.FillEllipse(left + 48, 26, 8, 8, sides[side]);
    sheet.FillRect(left + 40, 26, 8, 10, sides[side]);
    sheet.FillRect(left + 46, 36, 5, 8, {230, 230, 230});
    sheet.FillRect(left + 46, 46, 5, 5, {230, 230, 230});
  }
  sheet.WritePng(InfoPath(home, "Unknown"));
}

// Painted from back to front: ground, shoulders, face, hat, plume. The figure sits at fixed
// offsets from the corner, so a change of the portrait size would move the ground's edges but not
// the figure.
void Portrait(SheetCanvas& sheet, int left, int top, Colour coat, Colour face, bool plumed) {
  sheet.FillRect(left + 2, top + 2, kPortraitWidth - 4, kPortraitHeight - 4, {200, 186, 150});
  sheet.FillEllipse(left + 24, top + 54, 18, 14, coat);
  sheet.FillEllipse(left + 24, top + 26, 10, 13, face);
  sheet.FillRect(left + 14, top + 10, 20, 6, {40, 32, 24});
  if (plumed) sheet.FillEllipse(left + 30, top + 8, 4, 7, {220, 40, 40});
}

void LeaderPortraits(const std::filesystem::path& home) {
  const InfoArt& leaders = Layout("Leaders");
  SheetCanvas sheet(leaders.width, leaders.height);
  for (int i = 0; i < kPortraitsPerRow * kPortraitRows; ++i) {
    // Face shade and plume follow from the number, so each run gives the same portraits. Shades go
    // in fifths from 0 to 0.8: portrait 6 has 6 % 5 = 1, the 0.2 shade, and a plume since 6
    // divides by 3.
    Portrait(sheet, (i % kPortraitsPerRow) * kPortraitWidth, (i / kPortraitsPerRow) * kPortraitHeight,
             PictureColour(i), Mix({232, 196, 160}, {150, 110, 80}, (i % 5) / 5.0), i % 3 == 0);
  }
  sheet.WritePng(InfoPath(home, "Leaders"));
  // Per nation: the anonymous face first, then eleven replacement officers.
  const InfoArt& anon = Layout("Anon");
  SheetCanvas faces(anon.width, anon.height);
  for (int nation = 0; nation < kMaxNations; ++nation) {
    // Faces depend on the column alone, so every nation has the same row of faces and differs in
    // the coat.
    for (int i = 0; i < kPortraitsPerRow; ++i) {
      const bool anonymous = i == 0;
      // The anonymous face is plain grey; the others step through four shades, column 1 at 0.25
      // and column 4 back at 0.
      Portrait(faces, i * kPortraitWidth, nation * kPortraitHeight, NationColour(nation),
               anonymous ? Colour{110, 110, 110} : Mix({232, 196, 160}, {150, 110, 80}, (i % 4) / 4.0), false);
    }
  }
  faces.WritePng(InfoPath(home, "Anon"));
}

// A scroll arrow: a bevelled button with a triangle pointing its way; pressed buttons are
// sunken, disabled ones grey.
void Arrow(const std::filesystem::path& home, const std::string& direction, char state) {
  // For example "ShiftUpD". The twelve names built this way must match entries of the layout
  // table.
  const std::string name = "Shift" + direction + state;
  const InfoArt& art = Layout(name);
  Canvas canvas(art.width, art.height);
  // D is pressed and X disabled; any other letter, such as U, gives the normal button.
  const bool pressed = state == 'D';
  const bool disabled = state == 'X';
  canvas.FillRect(0, 0, art.width, art.height, pressed ? Colour{150, 140, 120} : Colour{190, 180, 160});
  canvas.Frame(0, 0, art.width, art.height, pressed ? Colour{60, 60, 60} : Colour{240, 240, 240}, 1);
  const Colour mark = disabled ? Colour{150, 150, 150} : Colour{40, 40, 40};
  // A pressed button has its triangle one pixel further right and down, so it seems to sink.
  const double cx = art.width / 2.0 + (pressed ? 1 : 0);
  const double cy = art.height / 2.0 + (pressed ? 1 : 0);
  const double size = std::min(art.width, art.height) / 3.0;
  // One line for each pixel of size, from the tip to the base, each reaching i to either side. On
  // a button of 18 by 18, size is 6: the Up arrow starts as a point 3 above the middle and ends 2
  // below it, 5 to each side.
  for (int i = 0; i < static_cast<int>(size); ++i) {
    const double half = i;
    // The direction must be spelt exactly as in one of these four tests, or the button stays
    // blank.
    if (direction == "Up") canvas.Line(cx - half, cy - size / 2 + i, cx + half, cy - size / 2 + i, mark);
    if (direction == "Down") canvas.Line(cx - half, cy + size / 2 - i, cx + half, cy + size / 2 - i, mark);
    if (direction == "Left") canvas.Line(cx - size / 2 + i, cy - half, cx - size / 2 + i, cy + half, mark);
    if (direction == "Right") canvas.Line(cx + size / 2 - i, cy - half, cx + size / 2 - i, cy + half, mark);
  }
  canvas.WritePng(InfoPath(home, name));
}

}  // namespace

// The first picture goes through Canvas, which creates the Info folder when it is missing.
void WriteInfoArt(const std::filesystem::path& home) {
  PlainPicture(home, "TerrainH", kParchment, kParchmentDark, kBlackEdge);
  PlainPicture(home, "TerrainV", kParchment, kParchmentDark, kBlackEdge);
  PlainPicture(home, "BlankboxH", kSlateLight, kSlate, kSlate);
  PlainPicture(home, "BlankboxV", kSlateLight, kSlate, kSlate);
  BoxSheet(home, "Unitbox", kUnitCellWidth);
  BoxSheet(home, "Leaderbox", kLeaderCellWidth);
  PlainPicture(home, "Unitname", {40, 40, 40}, {20, 20, 20}, {90, 90, 90});
  // Both army panels darken their side's colour from 0.2 at the top to 0.5 at the bottom.
  PlainPicture(home, "SideAArmy", Mix(SideColour(0), {0, 0, 0}, 0.2), Mix(SideColour(0), {0, 0, 0}, 0.5), {90, 90, 90});
  PlainPicture(home, "SideBArmy", Mix(SideColour(1), {0, 0, 0}, 0.2), Mix(SideColour(1), {0, 0, 0}, 0.5), {90, 90, 90});
  UnknownPictures(home);
  UnitPictures(home);
  LeaderPortraits(home);
  for (const char* direction : {"Up", "Down", "Left", "Right"}) {
    // Four directions in three states make twelve files.
    for (const char state : {'U', 'D', 'X'}) Arrow(home, direction, state);
  }
}
