#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The pixel height of a PNG or BMP picture, read from the file's header alone (a BMP
// stored top row first counts its height as positive); nothing when the file cannot be
// opened or is neither kind.
std::optional<int> PictureHeight(const std::string& path);
// The same for a picture read from the stream's start.
std::optional<int> PictureHeight(std::istream& in);
