#include "common/xmfc/DocumentFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/xmfc/CountingStreamBuffer.h"

namespace {

namespace fs = std::filesystem;

std::ios_base::openmode ModeOf(std::ios_base::openmode mode, bool binary) {
  return binary ? mode | std::ios_base::binary : mode;
}

// A name in the target's own folder, so that the final rename never crosses file systems.
fs::path TemporaryBeside(const fs::path& target) {
  static int serial = 0;
  std::string name(1, '.');
  name.append(target.filename().string()).append(".tmp-").append(std::to_string(::getpid()));
  name.append("-").append(std::to_string(++serial));
  return target.parent_path() / name;
}

// A replaced file keeps its permissions; a new one has the defaults the stream gave it.
void KeepPermissions(const fs::path& target, const fs::path& replacement) {
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (!error && fs::exists(status)) fs::permissions(replacement, status.permissions(), error);
}

bool FailWrite(const fs::path& temporary, int id, const char* format, const CharString& path) {
  std::error_code ignored;
  fs::remove(temporary, ignored);
  Log(LogDestination::ErrorLog, true, LogKind::Error, id, FWN_HERE, format, path.c_str());
  return false;
}

}  // namespace

bool ReadDocumentFile(const CharString& path, bool binary, const std::function<bool(std::istream&)>& reader) {
  const std::optional<std::string> located = LocateFile(path.str());
  if (!located) {
    Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileNotFound, FWN_HERE, "%s not found", path.c_str());
    return false;
  }
  if (_loglevel > 0) {
    Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE, "in %s(), opening %s for reading",
        FWN_FUNCTION_NAME, path.c_str());
  }
  std::filebuf file;
  file.open(*located, ModeOf(std::ios_base::in, binary));
  CountingStreamBuffer counting(file);
  std::istream in(&counting);
  ReadErrorMark = false;
  if (!file.is_open() || !in.good()) {
    Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileOpen, FWN_HERE, "%s file open error", path.c_str());
    return false;
  }
  if (!reader(in)) {
    Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileData, FWN_HERE,
        "%s file data error, at or before line %d", path.c_str(), counting.ErrorLine());
    return false;
  }
  return true;
}

bool WriteDocumentFile(const CharString& path, bool binary, const std::function<bool(std::ostream&)>& writer) {
  if (_loglevel > 0) {
    Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE, "in %s(), opening %s for writing",
        FWN_FUNCTION_NAME, path.c_str());
  }
  const fs::path target(path.str());
  const fs::path temporary = TemporaryBeside(target);
  std::ofstream out(temporary, ModeOf(std::ios_base::out | std::ios_base::trunc, binary));
  if (!out.is_open()) return FailWrite(temporary, kLogIdFileOpen, "%s file open error", path);
  // A writer that reports success over a failed stream has not written the document.
  if (!writer(out) || !out.good()) return FailWrite(temporary, kLogIdFileWrite, "%s file write error", path);
  out.close();
  if (out.fail()) return FailWrite(temporary, kLogIdFileClose, "%s file close error", path);
  KeepPermissions(target, temporary);
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) return FailWrite(temporary, kLogIdFileWrite, "%s file write error", path);
  return true;
}
