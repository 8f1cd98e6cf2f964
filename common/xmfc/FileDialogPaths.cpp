/*
 * Translates between the document frame's folder, name and filter strings and what a file dialog
 * takes and returns, without touching the disk.
 */
#include "common/xmfc/FileDialogPaths.h"

FileDialogStart InitialDialogPath(const std::filesystem::path& current, const std::string& folder,
                                  const std::string& fileName) {
  const std::filesystem::path name(fileName);
  if (folder.empty()) {
    // A folder inside the name moves into the start folder: "saves/a.btl" under "/game" opens
    // "/game/saves" and proposes "a.btl".
    const std::filesystem::path full = current / name;
    return {fileName.empty() ? current : full.parent_path(), name.filename().string()};
  }
  return {current / folder, name.filename().string()};
}

std::string WildcardFromFilter(const std::string& filter) {
  // A filter that is empty or all bars yields an empty wildcard.
  const std::size_t end = filter.find_last_not_of('|');
  return end == std::string::npos ? std::string() : filter.substr(0, end + 1);
}

std::filesystem::path ChosenDialogPath(const std::filesystem::path& chosen, const std::string& defaultExtension,
                                       bool saving) {
  std::filesystem::path path = chosen;
  if (saving && !path.has_extension() && !defaultExtension.empty()) path += "." + defaultExtension;
  return path;
}
