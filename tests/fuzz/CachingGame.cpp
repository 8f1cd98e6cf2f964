/*
 * The first good read of a pair of names goes through the base class and is kept; later ones start
 * from the copies.
 */
#include "tests/fuzz/CachingGame.h"

bool CachingGame::Read(CharString& errorText) {
  const std::pair<std::string, std::string> names(mapFileName.str(), pdtFileName.str());
  const auto cached = parsed_.find(names);
  if (cached == parsed_.end()) {
    if (!Control::Read(errorText)) return false;
    parsed_.emplace(names, Parsed{grid, *GetPdtTable()});
    return true;
  }
  grid = cached->second.grid;
  // Blank only while the base class reads, and put back even if that read fails.
  const CharString mapName = std::exchange(mapFileName, "");
  const CharString pdtName = std::exchange(pdtFileName, "");
  const bool read = Control::Read(errorText);
  mapFileName = mapName;
  pdtFileName = pdtName;
  *GetPdtTable() = cached->second.parameters;
  return read;
}
