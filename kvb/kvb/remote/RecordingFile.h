#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A battle being recorded. The records go to a working file in the game home's "Saves"
// folder; the chosen file is replaced whole by the working file's records whenever the
// recording is saved (when the battle is saved, and when the recording ends), so that a
// failed write never leaves the previous record broken and a crash loses only the records
// since the last save.
class RecordingFile {
public:
  // The working file's name in the "Saves" folder.
  static constexpr const char* kWorkingName = "record.tmp";

  // The working file of the recordings in the game home.
  static std::filesystem::path WorkingPath(const std::filesystem::path& gameHome);
  // Starts an empty working file for the chosen file; none when it cannot be created.
  static std::unique_ptr<RecordingFile> Start(const std::filesystem::path& target,
                                              const std::filesystem::path& gameHome);

  std::ostream& Log() { return log_; }
  const std::filesystem::path& Target() const { return target_; }
  // Replaces the chosen file with the records so far; the reason when it could not be
  // written (the chosen file is then as it was).
  std::optional<std::string> Save();
  // The recording ends: it is saved a last time, and once saved the working file goes;
  // a failed save keeps it, with the records that did not reach the chosen file.
  std::optional<std::string> Finish();

private:
  RecordingFile(std::filesystem::path target, std::filesystem::path working)
      : target_(std::move(target)), working_(std::move(working)) {}

  std::filesystem::path target_;
  std::filesystem::path working_;
  std::ofstream log_;
};
