/*
 * Reads a text source into a grid through MapSource and saves it with SaveMapFile, which is
 * reached only when the whole source has parsed.
 */
#include <fstream>
#include <iostream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/mapfile/MapFileWriter.h"
#include "tools/mapmaker/MapSource.h"
#include "tools/mapmaker/TitleMapKey.h"

// Builds a map file from its readable text source:
//   fwn_mapmaker <source> <map file>
int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, while 1 means that opening, parsing or saving failed.
  if (argc != 3) {
    std::cerr << "usage: fwn_mapmaker <source> <map file>\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::cerr << sourcePath << ": cannot open the map source\n";
    return 1;
  }
  HexGrid grid;
  MapSource source;
  // The path is passed along as the source's name for the parser's messages.
  if (!source.Read(in, sourcePath, grid)) {
    std::cerr << source.Error() << '\n';
    return 1;
  }
  std::string error;
  if (!SaveMapFile(argv[2], grid, TitleMapKeyText(), error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
