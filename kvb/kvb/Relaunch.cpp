#include "kvb/kvb/Relaunch.h"

#include "kvb/kvb/LaunchOptions.h"

std::vector<std::string> RelaunchArguments(const LaunchOptions& options, const std::string& launcherPath,
                                           int finalVictoryLevel, int campaignMailState) {
  if (!options.startedByLauncher) return {};
  const bool noResult = finalVictoryLevel == -1 && campaignMailState == 0;
  if (!options.campaign || noResult) return {launcherPath};
  return {launcherPath, "-k", std::to_string(finalVictoryLevel), std::to_string(campaignMailState),
          options.scenario};
}
