/*
 * Collects the scenarios or saved battles to choose from, and deletes a saved one. ListSource
 * turns the kind of list and the play mode into a folder and an extension, ListFiles gathers the
 * matching files there, and SortListedFiles puts them in order before they are returned. The calls
 * that walk the folder or remove a file report failure through an error code instead of an
 * exception.
 */
#include "kvb/kvb/files/FileList.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/addons/Auxiliary.h"
#include "kvb/kvb/files/GameFileNames.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const char* BattleExtension(ModemMode mode) {
  switch (mode) {
    case ModemMode::NetworkHost: return "btx";
    case ModemMode::PlayByEmail: return "bte";
    case ModemMode::HotSeat: return "btt";
    default: return "btl";
  }
}

}  // namespace

std::optional<FileListSource> ListSource(FileStatus status, ModemMode mode) {
  if (mode == ModemMode::NetworkCaller) return std::nullopt;
  if (status == FileStatus::New) return FileListSource{kScenariosFolder, "scn"};
  return FileListSource{kSavesFolder, BattleExtension(mode)};
}

std::vector<ListedFile> ListFiles(const FileListSource& source, FileStatus status) {
  std::vector<ListedFile> files;
  const std::optional<std::string> folder = LocateFile(source.folder);
  if (!folder) return files;
  // path.extension() includes the full stop, so one is put in front here; "Battle.BTL" gives
  // ".btl" after lowering and matches the extension "btl".
  const std::string extension = "." + Lower(source.extension);
  std::error_code error;
  // A successful increment clears the error that a single unreadable file left behind, so the walk
  // goes on past such a file and ends early only when the folder itself cannot be opened or read
  // further.
  for (fs::directory_iterator entry(*folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    const fs::path& path = entry->path();
    if (Lower(path.extension().string()) != extension) continue;
    files.push_back({path.filename().string(), entry->last_write_time(error)});
  }
  SortListedFiles(files, status);
  return files;
}

void SortListedFiles(std::vector<ListedFile>& files, FileStatus status) {
  if (status == FileStatus::OldByDate) {
    std::stable_sort(files.begin(), files.end(),
                     [](const ListedFile& a, const ListedFile& b) { return a.written > b.written; });
    return;
  }
  std::stable_sort(files.begin(), files.end(),
                   [](const ListedFile& a, const ListedFile& b) { return Lower(a.name) < Lower(b.name); });
}

bool DeleteSavedFile(const std::string& name, std::string& why) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..") {
    why = "\"" + name + "\" is not a file name in " + kSavesFolder;
    return false;
  }
  const std::string path = std::string(kSavesFolder) + "/" + name;
  std::error_code error;
  // remove returns false both on an error and when there was no such file; only the first sets
  // error, which is how the message tells the two apart.
  if (!fs::remove(LocateFile(path).value_or(path), error)) {
    why = "Cannot delete " + path + (error ? ": " + error.message() : ": the file does not exist");
    return false;
  }
  return true;
}
