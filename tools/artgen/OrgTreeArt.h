#pragma once

#include <filesystem>

// Paints the organisation trees' image sheet ("Org/Sides.png"): a cell per item kind, then a
// flag per nation, on white, which the trees take as transparent.
void WriteOrgTreeArt(const std::filesystem::path& home);
