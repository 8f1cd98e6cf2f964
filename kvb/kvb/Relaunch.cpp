/*
 * Brings the launcher back when the game exits, handing it a campaign battle's outcome. The
 * argument list is built first and also carries the decision: an empty list means nothing is to be
 * started.
 */
#include "kvb/kvb/Relaunch.h"

#include <filesystem>

#include "common/addons/Logging.h"
#include "common/platform/ProgramStarter.h"
#include "kvb/kvb/LaunchOptions.h"

std::vector<std::string> RelaunchArguments(const LaunchOptions& options, const std::string& launcherPath,
                                           int finalVictoryLevel, int campaignMailState) {
  if (!options.startedByLauncher) return {};
  // Either value alone is enough to report: level 3 with mail state 0 gives "-k", "3", "0" and the
  // scenario, and level -1 with mail state 2 gives "-k", "-1", "2". Only -1 with 0 leaves the bare
  // launcher path.
  const bool noResult = finalVictoryLevel == -1 && campaignMailState == 0;
  if (!options.campaign || noResult) return {launcherPath};
  return {launcherPath, "-k", std::to_string(finalVictoryLevel), std::to_string(campaignMailState),
          options.scenario};
}

bool StartLauncher(const LaunchOptions& options, const std::string& gameHome, int finalVictoryLevel,
                   int campaignMailState) {
  const std::string launcher = (std::filesystem::path(gameHome) / kLauncherProgram).string();
  const std::vector<std::string> command = RelaunchArguments(options, launcher, finalVictoryLevel, campaignMailState);
  std::error_code ignored;
  // With the error code passed in, a launcher that is missing or cannot be examined gives a plain
  // false without an exception or a log entry; only a failed start is logged.
  if (command.empty() || !std::filesystem::is_regular_file(launcher, ignored)) return false;
  if (SpawnProgram(command)) return true;
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileOpen, FWN_HERE, "Cannot start the launcher %s",
      launcher.c_str());
  return false;
}
