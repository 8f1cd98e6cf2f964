#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/hexinfo/PanelText.h"

class Control;

// The facts of the current hex in the panel's terrain box: spotting, the fort structure,
// the bridge, ice or terrain, elevation, ammunition, the objective, the supply source, the
// hex works and the ground that disorders. Each fact is a label in a left cell and its
// value in the right cell of one row; the rows are 14 pixels apart (13 in the vertical
// layout), from y = 12 of the fact area.
PanelTexts HexFactTexts(const Control& game, HexCoor hex, bool vertical);

// The hexside diagram's texts around the centre (cx, cy) of the fact area, with the stack
// and threat figures in the middle: "%d / %d", "? / %d", "? / ?" or "N / A".
PanelTexts HexsideDiagramTexts(const Control& game, HexCoor hex, bool vertical, int cx, int cy);
