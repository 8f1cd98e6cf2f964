#pragma once

#include <string>
#include <vector>

struct LaunchOptions;

// The launcher's program, in the game home: the platform's executables have no suffix.
inline constexpr const char* kLauncherProgram = "cp_start";

// The launcher's argument vector at exit, or an empty vector when the launcher did not
// start this run. A campaign battle with a result or a mail state passes them back:
// "-k", the final victory level, the mail state and the scenario's name.
std::vector<std::string> RelaunchArguments(const LaunchOptions& options, const std::string& launcherPath,
                                           int finalVictoryLevel, int campaignMailState);

// Starts the launcher of the game home with those arguments when the launcher started
// this run and its program exists; it runs on by itself. True when it was started.
bool StartLauncher(const LaunchOptions& options, const std::string& gameHome, int finalVictoryLevel,
                   int campaignMailState);
