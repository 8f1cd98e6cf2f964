#include "common/platform/FileReplacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSavingMark = ".saving-";

FileReplacement Failed(ReplaceFailure failure, const fs::path& target, const std::string& what) {
  return {failure, target.string() + ": " + what};
}

std::string SystemError(int error) { return std::strerror(error); }

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// No write permission at all, or none for this process.
bool IsReadOnly(const fs::path& target) {
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (error || !fs::exists(status)) return false;
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & anyWrite) == fs::perms::none || ::access(target.c_str(), W_OK) != 0;
}

bool IsRunning(long processId) {
  return processId > 0 && (::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM);
}

// The process id in the name of a temporary file of the target, or -1 when the name is
// not one.
long SavingProcess(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix)) return -1;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  long processId = -1;
  const auto [end, status] = std::from_chars(first, last, processId);
  return status == std::errc() && end == last && first != last ? processId : -1;
}

// Temporary files of earlier saves of the target: killed saves of other processes, and
// this process's own when a save of it ended without cleaning up.
void RemoveStaleSavings(const fs::path& target) {
  const std::string prefix = SavingFileName(target, 0).filename().string();
  const std::string stem = prefix.substr(0, prefix.size() - 1);  // without the 0
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(target), error)) {
    const long processId = SavingProcess(entry.path().filename().string(), stem);
    if (processId < 0) continue;
    if (processId == static_cast<long>(::getpid()) || !IsRunning(processId)) fs::remove(entry.path(), error);
  }
}

bool WriteAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename last: flushes the folder that holds the name.
void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// The permissions of the file being replaced, which the new file takes over.
std::optional<mode_t> ExistingMode(const fs::path& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) return std::nullopt;
  return status.st_mode & 07777;
}

}  // namespace

fs::path SavingFileName(const fs::path& target, long processId) {
  return FolderOf(target) / ("." + target.filename().string() + std::string(kSavingMark) + std::to_string(processId));
}

FileReplacement ReplaceFile(const fs::path& target, const std::string& content) {
  // One save at a time in this process: saves of one file by two threads would share the
  // temporary file, and each would take the other's for one its own killed save left.
  static std::mutex saving;
  const std::lock_guard<std::mutex> one(saving);
  if (IsReadOnly(target)) return Failed(ReplaceFailure::ReadOnly, target, "the file is read-only");
  RemoveStaleSavings(target);
  const fs::path temporary = SavingFileName(target, ::getpid());
  const std::optional<mode_t> mode = ExistingMode(target);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode.value_or(0666));
  if (descriptor < 0) return Failed(ReplaceFailure::Open, target, SystemError(errno));
  if (mode) ::fchmod(descriptor, *mode);
  const auto abandon = [&temporary, &target](ReplaceFailure failure, int error) {
    ::unlink(temporary.c_str());
    return Failed(failure, target, SystemError(error));
  };
  if (!WriteAll(descriptor, content)) {
    const int error = errno;
    ::close(descriptor);
    return abandon(ReplaceFailure::Write, error);
  }
  if (::fsync(descriptor) != 0) {
    const int error = errno;
    ::close(descriptor);
    return abandon(ReplaceFailure::Close, error);
  }
  if (::close(descriptor) != 0) return abandon(ReplaceFailure::Close, errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(ReplaceFailure::Rename, errno);
  SyncFolder(FolderOf(target));
  return {};
}

FileReplacement ReplaceFile(const fs::path& target, const std::function<bool(std::ostream&)>& writer) {
  std::ostringstream content;
  // A writer that reports success over a failed stream has not written the whole file.
  if (!writer(content) || !content.good()) {
    return Failed(ReplaceFailure::Write, target, "the content could not be written");
  }
  return ReplaceFile(target, content.str());
}
