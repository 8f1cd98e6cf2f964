#include "kvb/kvb/remote/RecordingFile.h"

#include <sstream>

#include "common/platform/FileReplacement.h"

std::unique_ptr<RecordingFile> RecordingFile::Start(const std::filesystem::path& target) {
  std::unique_ptr<RecordingFile> file(new RecordingFile(target));
  file->log_.open(kWorkingName, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file->log_.is_open()) return nullptr;
  return file;
}

std::optional<std::string> RecordingFile::Save() {
  log_.flush();
  if (!log_) return "the records could not be written to " + std::string(kWorkingName);
  std::ifstream in(kWorkingName, std::ios::binary);
  if (!in.is_open()) return "the records could not be read back from " + std::string(kWorkingName);
  std::ostringstream records;
  records << in.rdbuf();
  const FileReplacement replaced = ReplaceFile(target_, records.str());
  if (!replaced) return replaced.reason;
  return std::nullopt;
}
