/*
 * Holds the fixed descriptions of each kind of game file and turns names into paths by plain text
 * work, without looking at the disk. The path functions for scenarios and start-up battles first
 * turn backslashes into slashes, so their later tests need to look for '/' only.
 */
#include "kvb/kvb/files/GameFileNames.h"

#include <algorithm>
#include <cctype>

namespace {

std::string WithSlashes(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name);
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

GameFileType BattleFileType(ModemMode mode) {
  switch (mode) {
    case ModemMode::None:
    case ModemMode::Record: return {kSavesFolder, "btl", "battle.btl", "Battle Files (*.btl)|*.btl|", false};
    case ModemMode::PlayByEmail: return {kSavesFolder, "bte", "battle.bte", "PBEM Battle Files (*.bte)|*.bte|", false};
    case ModemMode::HotSeat:
      return {kSavesFolder, "btt", "battle.btt", "Hot Seat Battle Files (*.btt)|*.btt|", false};
    case ModemMode::NetworkHost:
    case ModemMode::NetworkCaller: break;
  }
  // Reached by both network modes; this is the only type marked binary.
  return {kSavesFolder, "btx", "battle.btx", "Encrypted Battle Files (*.btx)|*.btx|", true};
}

GameFileType ScenarioFileType() {
  return {kScenariosFolder, "scn", "main.scn", "Scenario Files (*.scn)|*.scn|", false};
}

GameFileType ReplayFileType() { return {kSavesFolder, "btr", "main.btr", "Replay Files (*.btr)|*.btr|", false}; }

GameFileType RecordFileType() { return {kSavesFolder, "btr", "battle.btr", "Replay Files (*.btr)|*.btr|", false}; }

GameFileType SnapshotFileType() {
  return {kSavesFolder, "jpg", "snapshot.jpg",
          "JPEG Files (*.jpg, *.jpeg)|*.jpg;*.jpeg|PNG Files (*.png)|*.png|BMP Files (*.bmp)|*.bmp|", false};
}

std::string DefaultDialogName(const GameFileType& type) { return InFolder(type.folder, type.defaultName); }

bool IsInFolder(std::string_view name, std::string_view folder) {
  // The size test comes first so that the index is in range; the folder's bare name, "Saves", is
  // therefore not in the folder.
  return name.size() > folder.size() && name.starts_with(folder) &&
         (name[folder.size()] == '/' || name[folder.size()] == '\\');
}

std::string ScenarioPath(std::string_view name) {
  std::string path = WithSlashes(name);
  if (path.find('/') != std::string::npos) return path;
  return InFolder(kScenariosFolder, path);
}

std::string StartupBattlePath(std::string_view name) {
  std::string path = WithSlashes(name);
  // Dropped before the tests below, so "Scenarios\x.btl" becomes "x.btl" and then "Saves/x.btl",
  // while "Scenarios/Saves/x.btl" ends as "Saves/x.btl".
  if (IsInFolder(path, kScenariosFolder)) path.erase(0, std::string_view(kScenariosFolder).size() + 1);
  if (IsAbsolute(path) || IsInFolder(path, kSavesFolder)) return path;
  return InFolder(kSavesFolder, path);
}

// An extension already there stays: "main.scn" gives "main.scn.btc".
std::string CampaignBattleName(std::string_view startupName) { return std::string(startupName) + ".btc"; }

bool IsBattleFileName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A slash after the last full stop means the stop belongs to a folder, as in "v1.bt/game", which
  // has no extension.
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return false;
  std::string extension(name.substr(dot + 1));
  // Lower case makes "X.BTL" match too; the unsigned char keeps tolower from getting a negative
  // value, which is undefined.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension.starts_with("bt");
}

// Expects a bare name, as the folder is put in front unconditionally: "a.btl" gives "Saves/a.btl",
// "a.scn" gives "Scenarios/a.scn".
std::string ListedFilePath(std::string_view name) {
  return InFolder(IsBattleFileName(name) ? kSavesFolder : kScenariosFolder, name);
}

void DescribeFileType(XCData& data, const GameFileType& type, long flags) {
  data.SetFlags(flags);
  data.SetFilter(type.filter);
  data.SetDefaultExtension(type.extension);
  data.SetFileName(DefaultDialogName(type).c_str());
  data.SetFolder(type.folder);
  data.SetBinary(type.binary);
}
