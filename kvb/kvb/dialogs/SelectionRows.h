#pragma once

#include <span>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

class Count;
struct MapUnit;

// The row of the selection dialog for a unit of the hex (engine text): "Unknown" for a
// unit of a side the computer plays with fog of war that is not in contact with its enemy
// there; otherwise, for a unit that is no leader, its strength and weapon id in brackets
// ("[???]" under fog of war), then its name and, when it belongs to another item, the name
// of its organisation, as "[520 11] Ferrow Men-at-Arms, Roe's Company".
std::string SelectionRowText(const Count& game, HexCoor hex, const MapUnit& unit);
// One row per unit of the hex, in stack order; none for a hex off the map.
std::vector<std::string> SelectionRowTexts(const Count& game, HexCoor hex);

// The rows of a list of unitCount rows to select: each row inside the list once, in
// ascending order, so that no more rows are kept than the list holds.
std::vector<int> RowsWithin(std::span<const int> rows, int unitCount);
