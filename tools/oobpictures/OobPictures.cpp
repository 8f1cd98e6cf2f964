// Gives the combat units, supply wagons and ships of order-of-battle files that have
// picture 0 the first panel picture of their kind, rewriting the files in place.
//
//   fwn_oobpictures <order-of-battle file>...
//
// Exit code 0 when every file was rewritten, 2 when one could not be read or written.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/oobpictures/OobLinePicture.h"

namespace {

bool Rewrite(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) out << WithKindPicture(line) << '\n';
  in.close();
  std::ofstream file(path, std::ios::trunc);
  file << out.str();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fwn_oobpictures <order-of-battle file>...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    if (!Rewrite(argv[i])) {
      std::cerr << argv[i] << ": cannot be read or written\n";
      status = 2;
    }
  }
  return status;
}
