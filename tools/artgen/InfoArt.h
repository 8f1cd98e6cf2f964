#pragma once

#include <filesystem>

// Paints the hex panel's pictures ("Info/"): the terrain boxes and background tiles, the
// unit and leader box frames per nation (normal and selected), the name and army strips,
// the unit pictures, the leader portraits with their anonymous faces, and the scroll arrows.
void WriteInfoArt(const std::filesystem::path& home);
