#pragma once

class MapState;

// Cell sizes of the flat terrain sheets on the "100" scale.
inline constexpr int kGroundCellWidth = 38;
inline constexpr int kGroundCellHeight = 32;
inline constexpr int kFeatureCellWidth = 36;  // features, roads and fords
inline constexpr int kFeatureCellHeight = 30;
inline constexpr int kHexsideCellWidth = 42;
inline constexpr int kHexsideCellHeight = 36;

// The column of a twelve-wide feature row: the map's art variant of the hex when it has
// one (taken modulo twelve), else the hex's own variant of twelve.
int VariantCell(const MapState& state, int x, int y);
// A map file may give any character as a picture variant: it wraps into a row of `cells`,
// never off the sheet.
int WrappedVariant(int variant, int cells);
// The ground row of the hex: its elevation level, at most the last row of the ground set.
int ElevationRow(const MapState& state, int x, int y);
