/*
 * Builds the paths of map art and asks the caller's probe which sheet files exist. Each sheet
 * format is looked up separately, the season's folder before the common one, so a common PNG still
 * comes ahead of a seasonal BMP. Painted maps take another route: their name is checked and handed
 * to GameFile without a probe.
 */
#include "kvb/src/view/art/MapArtLocator.h"

namespace {

constexpr std::string_view kArtFolder = "Map/";
constexpr std::string_view kPaintedMapFolder = "Maps";
constexpr std::size_t kExtensionLength = 4;  // ".map"

}  // namespace

std::optional<std::string> FindMapArtFile(std::string_view seasonFolder, std::string_view file, const FileProbe& exists) {
  if (!seasonFolder.empty()) {
    std::string seasonal = std::string(kArtFolder) + std::string(seasonFolder) + std::string(file);
    if (exists(seasonal)) return seasonal;
  }
  std::string common = std::string(kArtFolder) + std::string(file);
  if (exists(common)) return common;
  return std::nullopt;
}

std::vector<MapArtFile> MapArtCandidates(std::string_view seasonFolder, std::string_view sheet, const FileProbe& exists) {
  std::vector<MapArtFile> candidates;
  if (auto png = FindMapArtFile(seasonFolder, std::string(sheet) + ".png", exists)) candidates.push_back({*png, false});
  if (auto bmp = FindMapArtFile(seasonFolder, std::string(sheet) + ".bmp", exists)) candidates.push_back({*bmp, true});
  return candidates;
}

GameFilePath PaintedMapPath(std::string_view mapName) {
  std::string_view name = mapName;
  const std::string prefix = std::string(kPaintedMapFolder) + "/";
  if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  // Measured after the prefix is gone: "Maps/.map" leaves four characters and is refused, while
  // "a.map" leaves the stem "a". The extension is cut by length, whatever its letters.
  if (name.size() <= kExtensionLength) {
    return {{}, "The map name \"" + std::string(mapName) + "\" is too short to name a picture."};
  }
  const std::string_view stem = name.substr(0, name.size() - kExtensionLength);
  if (stem.find_first_of("/\\:") != std::string_view::npos) {
    return {{}, "The map name \"" + std::string(mapName) + "\" leaves the \"Maps\" folder."};
  }
  return GameFile(kPaintedMapFolder, std::string(stem) + ".bmp");
}
