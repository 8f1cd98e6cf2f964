#pragma once

#include <fstream>
#include <string>

#include "common/addons/CharString.h"

// One of the files a scenario names (its map, order of battle or parameter table),
// opened for reading from its folder of the game home. Each failure appends a message
// that starts with the file's kind ("Map", "OOB", "PDT") to the caller's error text,
// with what went wrong on the next line.
class ScenarioDataFile {
public:
  ScenarioDataFile(const char* kind, const CharString& folder, const CharString& name);

  // "<kind> open file error" for a name outside the game home or a missing file,
  // "<kind> stream error" for a file that cannot be opened.
  bool Open(CharString& errorText, std::ios::openmode mode = std::ios::in);
  // "<kind> read error" with the reader's reason.
  void AppendReadFailure(CharString& errorText, const std::string& reason) const;

  std::istream& Stream() { return stream_; }
  // The path the file was opened from.
  const std::string& Path() const { return path_; }

private:
  void AppendFailure(CharString& errorText, const char* failure, const std::string& reason) const;

  std::string kind_;
  std::string folder_;
  std::string name_;
  std::string path_;
  std::ifstream stream_;
};
