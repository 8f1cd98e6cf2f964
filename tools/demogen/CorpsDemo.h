#pragma once

#include <string>
#include <vector>

// The corps battle demo as the texts of its files, each with its path in the source tree.
class CorpsDemo {
public:
  struct File {
    std::string path;
    std::string text;
  };

  CorpsDemo();
  const std::vector<File>& Files() const { return files_; }

private:
  std::vector<File> files_;
};
