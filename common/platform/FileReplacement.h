#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

// Why a file could not be replaced; the old file is then as it was.
enum class ReplaceFailure {
  None,
  ReadOnly,  // the file is write-protected: it is refused, not replaced
  Open,      // the new content could not be started beside it
  Write,     // the writer failed or its content could not be written out
  Close,     // the new content could not be flushed to the disk
  Rename,    // the new content could not take the old file's place
};

struct FileReplacement {
  ReplaceFailure failure = ReplaceFailure::None;
  std::string reason;  // for the player: the file and what went wrong
  explicit operator bool() const { return failure == ReplaceFailure::None; }
};

// Replaces a file whole, the one way every save of the game takes: the writer fills a
// temporary file in the same folder, which is flushed to the disk and renamed over the
// file, and the folder is flushed so that the rename lasts. A save that fails or is
// killed part way leaves the old file as it was. A read-only file is refused. The
// temporary file is ".<name>.saving-<process id>": a save removes those of earlier
// saves of the same file whose process has ended, as a killed save leaves them.
// A replaced file keeps its permissions. Saves from several threads take turns.
FileReplacement ReplaceFile(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& writer);

// The same for a content already at hand.
FileReplacement ReplaceFile(const std::filesystem::path& target, const std::string& content);

// The name of the temporary file a save of the target by the given process uses.
std::filesystem::path SavingFileName(const std::filesystem::path& target, long processId);
