#pragma once

#include <optional>
#include <string_view>

// The picture formats a map snapshot can be written in, chosen by the file's extension.
enum class SnapshotFormat { Png, Jpeg, Bmp };

// ".png", ".jpg" or ".jpeg", ".bmp" in any letter case; nothing for any other name.
std::optional<SnapshotFormat> SnapshotFormatOf(std::string_view fileName);
