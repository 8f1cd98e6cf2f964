/*
 * Takes a scenario file from folder and name to an open stream in three stages: building the game
 * path, locating the file and opening it. The first failing stage stops the rest. Messages are
 * appended, so what the caller's text already holds is kept.
 */
#include "kvb/src/Units/tables/ScenarioDataFile.h"

#include <optional>

#include "common/addons/Auxiliary.h"
#include "common/addons/MessageNames.h"

ScenarioDataFile::ScenarioDataFile(const char* kind, const CharString& folder, const CharString& name)
    : kind_(kind), folder_(folder.str()), name_(name.str()) {}

bool ScenarioDataFile::Open(CharString& errorText, std::ios::openmode mode) {
  const GameFilePath file = GameFile(folder_, name_);
  if (!file.ok()) {
    AppendFailure(errorText, "open file error", file.error);
    return false;
  }
  const std::optional<std::string> located = LocateFile(file.path);
  if (!located) {
    AppendFailure(errorText, "open file error", ShownName(file.path) + ": no such file");
    return false;
  }
  path_ = *located;
  // Reading is always added to the caller's mode. Opening again while the stream is still open
  // fails.
  stream_.open(path_, mode | std::ios::in);
  if (!stream_) {
    AppendFailure(errorText, "stream error", ShownName(path_) + ": the file cannot be opened");
    return false;
  }
  return true;
}

void ScenarioDataFile::AppendReadFailure(CharString& errorText, const std::string& reason) const {
  AppendFailure(errorText, "read error", reason);
}

void ScenarioDataFile::AppendFailure(CharString& errorText, const char* failure, const std::string& reason) const {
  errorText += (kind_ + " " + failure + "\n" + reason + "\n").c_str();
}
