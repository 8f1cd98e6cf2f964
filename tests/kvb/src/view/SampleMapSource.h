#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "tools/mapmaker/MapSource.h"

// Reads a sample map from its readable source in tools/maps ("HarlCrossing" reads
// HarlCrossing.txt); fails with the reader's reason.
inline ::testing::AssertionResult ReadSampleMap(const std::string& name, HexGrid& grid) {
  const std::string file = name + ".txt";
  std::ifstream in(std::filesystem::path(FWN_MAP_SOURCES_DIR) / file);
  MapSource source;
  if (source.Read(in, file, grid)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << source.Error();
}
