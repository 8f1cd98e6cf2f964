#pragma once

#include <string>

#include "kvb/src/view/units/UnitCanvas.h"

// The file of a unit sheet at a 2D zoom (0 to 2) and 2D unit style (0 to 2, letters a to c):
// zoom 0 draws every symbol from the style's "25" sheet; zooms 1 and 2 use the "50" and "100"
// sheets, the pictures of units and leaders, and the "c" sheet for the marks drawn alike in
// every style. Structures have a sheet of their own size per zoom.
std::string UnitSheetName(UnitSheet sheet, int zoom, int style);
