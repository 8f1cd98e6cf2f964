/*
 * Builds the paths of the two working files and fills both from a turn file's parts, reporting the
 * first replacement that fails as a problem.
 */
#include "kvb/src/remote/PbemWorkingFiles.h"

#include "common/addons/StartupValues.h"
#include "common/platform/FileReplacement.h"
#include "kvb/src/remote/TurnFile.h"

namespace {

std::optional<TurnFileProblem> Store(const std::filesystem::path& path, const std::string& content) {
  const FileReplacement replaced = ReplaceFile(path, content);
  if (replaced) return std::nullopt;
  return TurnFileProblem{0, replaced.reason};
}

}  // namespace

std::filesystem::path PbemGameStatePath(const std::filesystem::path& gameHome) {
  return gameHome / savesFolder.str() / "pbemail.xxx";
}

std::filesystem::path PbemActionLogPath(const std::filesystem::path& gameHome) {
  return gameHome / savesFolder.str() / "pbemail.yyy";
}

// The log is written only once the game state has been stored: a failure there returns at once, so
// the previous log stays too.
std::optional<TurnFileProblem> StorePbemWorkingFiles(const std::filesystem::path& gameHome, const TurnFile& file) {
  if (std::optional<TurnFileProblem> problem = Store(PbemGameStatePath(gameHome), file.gameState)) return problem;
  return Store(PbemActionLogPath(gameHome), file.actionLog);
}
