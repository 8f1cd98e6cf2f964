#pragma once

#include <filesystem>

// Paints the players' number icons ("Org/Players.png"): a numbered badge per place in a
// side's list, on white, which the multi-player window takes as transparent.
void WritePlayerIcons(const std::filesystem::path& home);
