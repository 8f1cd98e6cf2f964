// The phase box: per stage of a turn a plate with the stage's name over the flag of the
// side whose player turn it is, and a dark field at the bottom left where the box writes
// the turn numbers. The victory screens: the winner's flag raised over a field, or both
// flags lowered for a draw.
#include "tools/artgen/ScreenArt.h"

#include <array>
#include <cmath>
#include <string>

#include "kvb/kvb/phase/PhaseBoxLayout.h"
#include "tools/artgen/BlockText.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/NationColours.h"

namespace {

constexpr Colour kGold{196, 160, 72};
constexpr Colour kPlate{54, 46, 36};
constexpr Colour kParchment{214, 196, 150};
constexpr Colour kInk{40, 30, 20};

constexpr std::array<const char*, kPhaseBoxColumns> kStageNames{"TURN", "MOVEMENT", "DEFENSIVE FIRE",
                                                                 "OFFENSIVE FIRE", "MELEE"};

// A flag on its pole, the cloth waving a little, with a gold ring in its middle.
void Flag(Canvas& canvas, int poleX, int poleTop, int poleHeight, int clothWidth, int clothHeight, Colour colour) {
  canvas.FillRect(poleX, poleTop, 3, poleHeight, {58, 40, 26});
  canvas.FillDisc(poleX + 1.5, poleTop, 3, kGold);
  for (int x = 0; x < clothWidth; ++x) {
    const int wave = static_cast<int>(std::lround(3.0 * std::sin(x / 9.0) * x / clothWidth));
    canvas.FillRect(poleX + 3 + x, poleTop + 4 + wave, 1, clothHeight, colour);
  }
  const double ringX = poleX + 3 + clothWidth / 2.0;
  const double ringY = poleTop + 4 + clothHeight / 2.0;
  canvas.FillDisc(ringX, ringY, clothHeight / 4.0, kGold);
  canvas.FillDisc(ringX, ringY, clothHeight / 6.0, colour);
}

void PhaseCell(Canvas& canvas, int column, int row) {
  const int left = column * kPhaseBoxWidth + kPhaseBoxCellMargin;
  const int top = row * kPhaseBoxHeight + kPhaseBoxCellMargin;
  canvas.FillRect(left, top, kPhaseBoxWidth, kPhaseBoxHeight, kParchment);
  canvas.Frame(left, top, kPhaseBoxWidth, kPhaseBoxHeight, kGold, 4);
  BlockText(canvas, kStageNames[static_cast<std::size_t>(column)], left + kPhaseBoxWidth / 2, top + 22, 4, kInk);
  Flag(canvas, left + 150, top + 44, 84, 70, 42, SideColour(row));
  // The field of the turn numbers: "<turn> / <last turn>" in the box's text colour.
  canvas.FillRect(left + 20, top + kPhaseBoxNumbersY - 5, 82, 24, kPlate);
  canvas.Frame(left + 20, top + kPhaseBoxNumbersY - 5, 82, 24, kGold, 1);
  BlockText(canvas, "/", left + (kPhaseBoxTurnX + kPhaseBoxLastTurnX) / 2, top + kPhaseBoxNumbersY + 7, 2, kGold);
}

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 400;

void VictoryScreen(const std::filesystem::path& file, const std::string& caption, int winner) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Gradient(0, 0, kScreenWidth, kScreenHeight, {22, 32, 64}, {236, 176, 96});
  canvas.FillRect(0, 300, kScreenWidth, 100, {52, 76, 44});
  if (winner >= 0) {
    Flag(canvas, 280, 90, 215, 150, 90, SideColour(winner));
  } else {
    // Both flags half raised.
    Flag(canvas, 150, 170, 135, 110, 66, SideColour(0));
    Flag(canvas, 380, 170, 135, 110, 66, SideColour(1));
  }
  BlockText(canvas, caption, kScreenWidth / 2, 50, 8, kGold);
  canvas.Frame(0, 0, kScreenWidth, kScreenHeight, kGold, 6);
  canvas.WritePng(file);
}

}  // namespace

void WritePhaseBox(const std::filesystem::path& home) {
  Canvas canvas(kPhaseBoxSheetWidth, kPhaseBoxSheetHeight);
  for (int column = 0; column < kPhaseBoxColumns; ++column) {
    for (int row = 0; row < kPhaseBoxRows; ++row) PhaseCell(canvas, column, row);
  }
  canvas.WritePng(home / "Screens" / "phasebox.png");
}

void WriteVictoryScreens(const std::filesystem::path& home) {
  VictoryScreen(home / "Screens" / "avictory.png", "VICTORY", 0);
  VictoryScreen(home / "Screens" / "bvictory.png", "VICTORY", 1);
  VictoryScreen(home / "Screens" / "draw.png", "DRAW", -1);
}
