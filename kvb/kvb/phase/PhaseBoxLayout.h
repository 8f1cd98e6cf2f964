#pragma once

#include "kvb/src/Units/tables/OptionalRules.h"

// The phase box's picture, "Screens/phasebox": a sheet of cells of one size, a column per
// stage of a player turn and a row per side whose player turn it is. The art tool paints
// the sheet at this layout and the box copies one cell of it.
inline constexpr int kPhaseBoxWidth = 266;
inline constexpr int kPhaseBoxHeight = 137;
// Columns: 0 a whole turn ("Turn"), 1 to 4 the Movement, Defensive Fire, Offensive Fire and
// Melee Phases. Rows: 0 Side A's player turn, 1 Side B's.
inline constexpr int kPhaseBoxColumns = 5;
inline constexpr int kPhaseBoxRows = 2;
// A cell's picture starts one pixel in from its corner of the sheet.
inline constexpr int kPhaseBoxCellMargin = 1;
inline constexpr int kPhaseBoxSheetWidth = kPhaseBoxColumns * kPhaseBoxWidth + 2 * kPhaseBoxCellMargin;
inline constexpr int kPhaseBoxSheetHeight = kPhaseBoxRows * kPhaseBoxHeight + 2 * kPhaseBoxCellMargin;
// The top centres of the current turn's number and of the last turn's, and the text colour.
inline constexpr int kPhaseBoxTurnX = 44;
inline constexpr int kPhaseBoxLastTurnX = 78;
inline constexpr int kPhaseBoxNumbersY = 115;
inline constexpr unsigned char kPhaseBoxTextRed = 255;
inline constexpr unsigned char kPhaseBoxTextGreen = 204;
inline constexpr unsigned char kPhaseBoxTextBlue = 0;

// Where in the sheet the picture of a phase lies.
struct PhaseBoxCell {
  int column = 0;
  int row = 0;
  int SourceX() const { return column * kPhaseBoxWidth + kPhaseBoxCellMargin; }
  int SourceY() const { return row * kPhaseBoxHeight + kPhaseBoxCellMargin; }
};

// The cell for the phase (0 to 3) of the phasing side under the optional rules: a turn of
// separate phases shows the phase's own column, a turn with a separate melee its Melee
// column in that phase, and a whole turn column 0. The row is the side whose player turn
// it is, so in Defensive Fire, where the side not moving fires, it is the other side's.
PhaseBoxCell PhaseBoxCellOf(int phase, int phasingSide, OptionalRules rules);
