/*
 * Picks a snapshot's picture format from the text after the last dot of its file name.
 */
#include "kvb/src/view/art/SnapshotFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<SnapshotFormat> SnapshotFormatOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A slash after the dot means the dot belongs to a folder: "maps.old/view" has no extension.
  if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) return std::nullopt;
  std::string extension(fileName.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return SnapshotFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return SnapshotFormat::Jpeg;
  if (extension == "bmp") return SnapshotFormat::Bmp;
  return std::nullopt;
}
