#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A battle being recorded. The records go to a working file in the game home's "Saves"
// folder; the chosen file is replaced whole by the working file's records when the
// recording is saved, so that a failed write never leaves the previous record broken.
class RecordingFile {
public:
  // The working file, relative to the game home.
  static constexpr const char* kWorkingName = "Saves/record.tmp";

  // Starts an empty working file for the chosen file; none when it cannot be created.
  static std::unique_ptr<RecordingFile> Start(const std::filesystem::path& target);

  std::ostream& Log() { return log_; }
  const std::filesystem::path& Target() const { return target_; }
  // Replaces the chosen file with the records so far; the reason when it could not be
  // written (the chosen file is then as it was).
  std::optional<std::string> Save();

private:
  explicit RecordingFile(std::filesystem::path target) : target_(std::move(target)) {}

  std::filesystem::path target_;
  std::ofstream log_;
};
