#pragma once

#include <filesystem>

struct SheetLayout;
class SheetCanvas;

// Paints one sheet of the map view's art at its layout's size; season 0 is the common art,
// 1 to 4 the snow, frozen, autumn and arid looks of the seasonal sheets.
SheetCanvas PaintMapSheet(const SheetLayout& layout, int season);

// Writes every sheet of the map view into "<home>/Map/", and the seasonal sheets also into
// its season folders, spreading the work over a few threads.
void WriteMapSheets(const std::filesystem::path& home);
