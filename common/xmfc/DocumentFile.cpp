/*
 * Runs a caller's reader or writer over a document file and turns each failure into a log line and
 * a false result. Both reading overloads end in ReadOpenedDocument, which wraps the file buffer in
 * a line counter before the reader sees it. Saving leaves the disk work to ReplaceFile and only
 * translates its failure into the matching message.
 */
#include "common/xmfc/DocumentFile.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/platform/FileReplacement.h"
#include "common/xmfc/CountingStreamBuffer.h"

namespace {

namespace fs = std::filesystem;

std::ios_base::openmode ModeOf(std::ios_base::openmode mode, bool binary) {
  return binary ? mode | std::ios_base::binary : mode;
}

// The log line of each way a save can fail.
struct WriteFailureLine {
  int id;
  // Passed to Log as the format with the path as its only argument, so it must hold exactly one
  // %s.
  const char* format;
};

WriteFailureLine LineOf(ReplaceFailure failure) {
  switch (failure) {
    case ReplaceFailure::ReadOnly:
    case ReplaceFailure::Open: return {kLogIdFileOpen, "%s file open error"};
    case ReplaceFailure::Close: return {kLogIdFileClose, "%s file close error"};
    default: return {kLogIdFileWrite, "%s file write error"};
  }
}

}  // namespace

bool ReadDocumentFile(const CharString& path, bool binary, const std::function<bool(std::istream&)>& reader) {
  // A plain reader cannot give a reason, so its false becomes BadData with an empty text, and the
  // error then names the counted line.
  return ReadDocumentFile(path, binary, [&reader](std::istream& in, std::string&) {
    return reader(in) ? DocumentRead::Read : DocumentRead::BadData;
  });
}

bool ReadDocumentFile(const CharString& path, bool binary, const DocumentReader& reader) {
  const std::optional<std::string> located = LocateFile(path.str());
  if (!located) {
    Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileNotFound, FWN_HERE, "%s not found", path.c_str());
    return false;
  }
  std::filebuf file;
  // The result of the open is not tested here: ReadOpenedDocument checks it, so a file opened by
  // the caller is reported in the same way.
  file.open(*located, ModeOf(std::ios_base::in, binary));
  return ReadOpenedDocument(path, file, reader);
}

bool ReadOpenedDocument(const CharString& path, std::filebuf& file, const DocumentReader& reader) {
  if (_loglevel > 0) {
    Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE, "in %s(), opening %s for reading",
        FWN_FUNCTION_NAME, path.c_str());
  }
  CountingStreamBuffer counting(file);
  std::istream in(&counting);
  // The mark is shared between reads; one left raised by an earlier document must not count for
  // this one.
  ReadErrorMark = false;
  if (!file.is_open() || !in.good()) {
    Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileOpen, FWN_HERE, "%s file open error", path.c_str());
    return false;
  }
  std::string why;
  const DocumentRead read = reader(in, why);
  // The reader has already told the player, so a log line here would report the same failure
  // twice.
  if (read == DocumentRead::RefusedAndTold) return false;
  if (read == DocumentRead::BadData) {
    if (why.empty()) {
      Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileData, FWN_HERE,
          "%s file data error, at or before line %d", path.c_str(), counting.ErrorLine());
    } else {
      Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileData, FWN_HERE, "%s file data error, %s",
          path.c_str(), why.c_str());
    }
    return false;
  }
  return true;
}

bool WriteDocumentFile(const CharString& path, bool, const std::function<bool(std::ostream&)>& writer) {
  if (_loglevel > 0) {
    Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE, "in %s(), opening %s for writing",
        FWN_FUNCTION_NAME, path.c_str());
  }
  const FileReplacement saved = ReplaceFile(fs::path(path.str()), writer);
  if (saved) return true;
  // The detailed reason goes to the engine log only; the error line below carries just the path.
  Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE, "in %s(), %s", __func__,
      saved.reason.c_str());
  const WriteFailureLine line = LineOf(saved.failure);
  Log(LogDestination::ErrorLog, true, LogKind::Error, line.id, FWN_HERE, line.format, path.c_str());
  return false;
}
