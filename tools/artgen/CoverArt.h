#pragma once

#include <filesystem>

// Paints the cover picture into "<home>/Screens/cover.png".
void WriteCoverPicture(const std::filesystem::path& home);
