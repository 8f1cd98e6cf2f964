#pragma once

#include <filesystem>

// Paints the toolbar's picture strips ("Toolbar/Toolbar11.png" to "Toolbar33.png"): one cell
// per button, the upper row at rest and the lower row pressed.
void WriteToolBarStrips(const std::filesystem::path& home);
