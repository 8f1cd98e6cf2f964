/*
 * Reads the command line as a character stream: groups of option letters first, then the remainder
 * as the file name. A letter may consume characters after it, so the order of reading decides what
 * the next letter is.
 */
#include "kvb/kvb/LaunchOptions.h"

#include <sstream>

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::istream& in) {
  while (IsBlank(in.peek())) in.get();
}

// One option letter; false when the rest of the line must not be read.
bool TakeLetter(char letter, std::istream& in, LaunchOptions& options) {
  // Cases that break also mark the run as started by the launcher; those that return, unknown
  // letters included, leave that flag to themselves.
  switch (letter) {
    case 'L': {
      // The character after L is consumed even if it is no digit.
      const int level = in.get();
      if (level >= '0' && level <= '9') options.logLevel = level - '0';
      return true;
    }
    case 'c': options.launchMode = LaunchMode::NetworkCaller; break;
    case 'e': options.launchMode = LaunchMode::PlayByEmail; break;
    case 'f': break;
    case 'h': options.launchMode = LaunchMode::NetworkHost; break;
    case 'k': {
      options.campaign = true;
      options.startedByLauncher = true;
      int side = 0;
      // The extraction skips blanks, so "-k2" and "-k 2" read alike.
      if (!(in >> side)) return false;
      options.campaignSide = side;
      return true;
    }
    case 'l': options.launchMode = LaunchMode::Launcher; return true;
    case 'o': options.openFlag = true; break;
    case 's': options.gettingStarted = true; return true;
    case 't': options.launchMode = LaunchMode::HotSeat; break;
    default: return true;
  }
  options.startedByLauncher = true;
  return true;
}

}  // namespace

void ParseLaunchOptions(std::string_view commandLine, LaunchOptions& options) {
  std::istringstream in{std::string(commandLine)};
  SkipBlanks(in);
  while (in.peek() == '-') {
    while (in.peek() != std::char_traits<char>::eof() && !IsBlank(in.peek())) {
      if (!TakeLetter(static_cast<char>(in.get()), in, options)) return;
    }
    SkipBlanks(in);
  }
  // For "-h -L3 my battle.scn" the mode is NetworkHost, the level 3 and the name "my battle.scn".
  std::string rest;
  std::getline(in, rest, '\n');
  options.scenario = rest;
  if (!rest.empty()) options.startedByLauncher = true;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}
