#pragma once

#include <filesystem>

// Paints the phase box's sheet ("Screens/phasebox.png") at the layout the box reads.
void WritePhaseBox(const std::filesystem::path& home);
// Paints the victory screens "Screens/avictory.png", "bvictory.png" and "draw.png".
void WriteVictoryScreens(const std::filesystem::path& home);
