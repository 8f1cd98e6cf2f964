#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The special play mode the program starts in, as the command line asks.
enum class LaunchMode : int {
  None = 0,
  NetworkHost = 1,    // -h
  NetworkCaller = 2,  // -c
  PlayByEmail = 3,    // -e
  HotSeat = 5,        // -t
  Launcher = 6,       // -l: started from the launcher's list; start-up does nothing of its own for it
};

// What the command line asks of this run.
struct LaunchOptions {
  std::string scenario;                // the scenario or battle file to open; empty when none
  LaunchMode launchMode = LaunchMode::None;
  bool openFlag = false;               // -o: open the file as a saved battle
  bool campaign = false;               // -k: a battle of a campaign run by the launcher
  int campaignSide = 0;                // the number after -k: the side the player commands
  bool startedByLauncher = false;      // decides the launcher's relaunch at exit
  bool gettingStarted = false;         // -s: open the getting-started guide
  std::optional<int> logLevel;         // -L and a digit; the last one given
};

// Reads the command line (the text after the program's name): leading groups of option
// letters, each group a "-" and the letters up to the next blank, then the file name,
// which may hold blanks, up to the end of the line. Letters without a meaning are skipped;
// a number after "k" that cannot be read ends the reading, so no file name follows.
void ParseLaunchOptions(std::string_view commandLine, LaunchOptions& options);

// The command line as one text: the arguments after the program's name joined by blanks,
// so that a file name split by the shell is whole again.
std::string JoinArguments(const std::vector<std::string>& arguments);
