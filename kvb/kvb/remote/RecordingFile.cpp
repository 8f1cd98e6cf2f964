/*
 * Collects records in a working file and copies them whole over the chosen file. Start() is the
 * way to get a recording, as it alone opens the log; Save() may then run repeatedly, and Finish()
 * saves once more and closes the log.
 */
#include "kvb/kvb/remote/RecordingFile.h"

#include <sstream>
#include <system_error>

#include "common/addons/StartupValues.h"
#include "common/platform/FileReplacement.h"

std::filesystem::path RecordingFile::WorkingPath(const std::filesystem::path& gameHome) {
  return gameHome / savesFolder.str() / kWorkingName;
}

std::unique_ptr<RecordingFile> RecordingFile::Start(const std::filesystem::path& target,
                                                    const std::filesystem::path& gameHome) {
  std::unique_ptr<RecordingFile> file(new RecordingFile(target, WorkingPath(gameHome)));
  // Truncating drops what an earlier recording left under the same name, even one kept by a failed
  // Finish().
  file->log_.open(file->working_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file->log_.is_open()) return nullptr;
  return file;
}

std::optional<std::string> RecordingFile::Save() {
  // The file is read back through a second stream, which would miss records still in this one's
  // buffer. An earlier write error stays set in the stream and is caught here too.
  log_.flush();
  if (!log_) return "the records could not be written to " + working_.string();
  std::ifstream in(working_, std::ios::binary);
  if (!in.is_open()) return "the records could not be read back from " + working_.string();
  std::ostringstream records;
  records << in.rdbuf();
  const FileReplacement replaced = ReplaceFile(target_, records.str());
  if (!replaced) return replaced.reason;
  return std::nullopt;
}

std::optional<std::string> RecordingFile::Finish() {
  std::optional<std::string> problem = Save();
  // Closed before the removal, as Windows does not delete a file that is still open this way.
  log_.close();
  if (!problem) {
    std::error_code ignored;
    // A failed removal is not reported: the records have reached the chosen file, and the next
    // Start() empties the working file.
    std::filesystem::remove(working_, ignored);
  }
  return problem;
}
