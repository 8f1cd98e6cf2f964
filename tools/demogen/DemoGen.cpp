// Writes the corps battle demo into a source tree: the map source of Callowdale, the order
// of battle and the scenario of Callowmere. Its output is kept in the tree like the other
// demos; run it again after changing it:
//   fwn_demogen <source tree>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/demogen/CorpsDemo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fwn_demogen <source tree>\n";
    return 2;
  }
  const std::filesystem::path tree = argv[1];
  const CorpsDemo demo;
  for (const CorpsDemo::File& file : demo.Files()) {
    const std::filesystem::path path = tree / file.path;
    std::ofstream out(path, std::ios::binary);
    out << file.text;
    if (!out.flush()) {
      std::cerr << path.string() << ": cannot write the file\n";
      return 1;
    }
  }
  return 0;
}
