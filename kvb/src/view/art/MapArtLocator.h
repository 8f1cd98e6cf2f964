#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/addons/Auxiliary.h"

// Answers whether a path names an existing file (FileExists in the program; a fake in tests).
using FileProbe = std::function<bool(const std::string&)>;

// Where a sheet file is: "Map/<season folder><file>" when it exists, else "Map/<file>";
// nothing when neither exists.
std::optional<std::string> FindMapArtFile(std::string_view seasonFolder, std::string_view file, const FileProbe& exists);

// A file a sheet may come from: a PNG is drawn with its own transparency, a BMP with its
// top-left colour made transparent.
struct MapArtFile {
  std::string path;
  bool colourKeyed = false;
};
// The existing files of a sheet in the order they are tried: the PNG, then the BMP (taken
// when the PNG is missing or cannot be read).
std::vector<MapArtFile> MapArtCandidates(std::string_view seasonFolder, std::string_view sheet, const FileProbe& exists);

// The pre-painted picture of a map: "Maps/<name without its extension>.bmp". The name comes
// from a scenario or battle file, so only a plain file name inside the "Maps" folder is
// taken (the stored "Maps/" prefix is allowed); a name too short to have an extension is
// refused.
GameFilePath PaintedMapPath(std::string_view mapName);
