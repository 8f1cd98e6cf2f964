/*
 * Checks how a command line becomes launch options and how those options decide whether, and with
 * what arguments, the launcher is started again. The parsing tests compare a table of lines with
 * expected options built by small helpers. The relaunch tests feed parsed options to the argument
 * builder, then start a small shell script that records what it was given, so the path from text
 * to process is covered.
 */
#include "kvb/kvb/LaunchOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kvb/kvb/Relaunch.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

struct ParseCase {
  const char* commandLine;
  LaunchOptions expected;
};

// Sets the three values the table rows share; the other fields keep the defaults of LaunchOptions,
// so a row also checks that they were left alone.
LaunchOptions Options(LaunchMode mode, bool startedByLauncher, std::string scenario = "") {
  LaunchOptions options;
  options.launchMode = mode;
  options.startedByLauncher = startedByLauncher;
  options.scenario = std::move(scenario);
  return options;
}

LaunchOptions With(LaunchOptions options, auto change) {
  change(options);
  return options;
}

// Compares field by field, so a failure names the field and the trace names the line. A field
// added to LaunchOptions goes unchecked until it is compared here.
void ExpectSame(const LaunchOptions& actual, const LaunchOptions& expected, const char* commandLine) {
  SCOPED_TRACE(std::string("command line: \"") + commandLine + "\"");
  EXPECT_EQ(actual.scenario, expected.scenario);
  EXPECT_EQ(actual.launchMode, expected.launchMode);
  EXPECT_EQ(actual.openFlag, expected.openFlag);
  EXPECT_EQ(actual.campaign, expected.campaign);
  EXPECT_EQ(actual.campaignSide, expected.campaignSide);
  EXPECT_EQ(actual.startedByLauncher, expected.startedByLauncher);
  EXPECT_EQ(actual.gettingStarted, expected.gettingStarted);
  EXPECT_EQ(actual.logLevel, expected.logLevel);
}

// In these rows a file name alone marks the run as started by the launcher: -l by itself expects
// false, -l with Veldmark.scn expects true.
const ParseCase kCases[] = {
    {"", Options(LaunchMode::None, false)},
    {"   ", Options(LaunchMode::None, false)},
    // Each letter alone.
    {"-c", Options(LaunchMode::NetworkCaller, true)},
    {"-e", Options(LaunchMode::PlayByEmail, true)},
    {"-f", Options(LaunchMode::None, true)},
    {"-h", Options(LaunchMode::NetworkHost, true)},
    {"-t", Options(LaunchMode::HotSeat, true)},
    {"-l", Options(LaunchMode::Launcher, false)},
    {"-o", With(Options(LaunchMode::None, true), [](LaunchOptions& o) { o.openFlag = true; })},
    {"-s", With(Options(LaunchMode::None, false), [](LaunchOptions& o) { o.gettingStarted = true; })},
    {"-L7", With(Options(LaunchMode::None, false), [](LaunchOptions& o) { o.logLevel = 7; })},
    {"-k 1", With(Options(LaunchMode::None, true), [](LaunchOptions& o) {
       o.campaign = true;
       o.campaignSide = 1;
     })},
    {"-k0", With(Options(LaunchMode::None, true), [](LaunchOptions& o) { o.campaign = true; })},
    // Letters without a meaning, and an L without a digit, change nothing.
    {"-U -u -x", Options(LaunchMode::None, false)},
    {"-Lx", Options(LaunchMode::None, false)},
    // The character after L is taken as the level even when it is a letter: here the c is
    // consumed without effect and the t that follows still counts.
    {"-Lct", Options(LaunchMode::HotSeat, true)},
    // The later of c, e, h and t wins, within a group and across groups.
    {"-ht", Options(LaunchMode::HotSeat, true)},
    {"-ct", Options(LaunchMode::HotSeat, true)},
    {"-t -c", Options(LaunchMode::NetworkCaller, true)},
    {"-h -e", Options(LaunchMode::PlayByEmail, true)},
    {"-e -h", Options(LaunchMode::NetworkHost, true)},
    // The file name takes the rest of the line, blanks and all.
    {"-f My Battle.btl", Options(LaunchMode::None, true, "My Battle.btl")},
    {"Scenarios/Veldmark.scn", Options(LaunchMode::None, true, "Scenarios/Veldmark.scn")},
    {"  -l   Veldmark.scn", Options(LaunchMode::Launcher, true, "Veldmark.scn")},
    {"-e -k 1 battle.bte", With(Options(LaunchMode::PlayByEmail, true, "battle.bte"), [](LaunchOptions& o) {
       o.campaign = true;
       o.campaignSide = 1;
     })},
    {"-o first line\nsecond line", With(Options(LaunchMode::None, true, "first line"),
                                        [](LaunchOptions& o) { o.openFlag = true; })},
    // A number after k that cannot be read ends the reading: no file name follows.
    {"-k x battle.btl", With(Options(LaunchMode::None, true), [](LaunchOptions& o) { o.campaign = true; })},
    {"-L3 -L5 -s", With(Options(LaunchMode::None, false), [](LaunchOptions& o) {
       // The later level replaces the earlier one, so 3 gives way to 5.
       o.logLevel = 5;
       o.gettingStarted = true;
     })},
};

TEST(LaunchOptionsTest, EachCommandLineSetsWhatItAsks) {
  for (const ParseCase& test : kCases) {
    // Parsing writes into the object it is given, so a fresh one per row keeps settings from
    // leaking into the next.
    LaunchOptions parsed;
    ParseLaunchOptions(test.commandLine, parsed);
    ExpectSame(parsed, test.expected, test.commandLine);
  }
}

TEST(LaunchOptionsTest, ArgumentsAreJoinedIntoOneLineSoANameWithBlanksStaysWhole) {
  LaunchOptions parsed;
  ParseLaunchOptions(JoinArguments({"-f", "My Battle.btl"}), parsed);
  EXPECT_EQ(parsed.scenario, "My Battle.btl");
  EXPECT_EQ(JoinArguments({}), "");
}

// One relaunch with its expected program path and arguments; an empty list means that no launcher
// is to start.
struct RelaunchCase {
  const char* commandLine;
  int finalVictoryLevel;
  int campaignMailState;
  std::vector<std::string> expected;
};

TEST(RelaunchTest, TheLauncherStartsAgainOnlyWhenItStartedThisRun) {
  // A result is passed on when the campaign has a victory level or a mail state: -1 with 0 gives
  // the bare path, 4 with 0 gives -k 4 0 and the file name, -1 with 2 gives -k -1 2 and the file
  // name. The side from the command line is not repeated.
  const RelaunchCase cases[] = {
      {"-L7", -1, 0, {}},
      {"-l", 4, 0, {}},
      {"", -1, 0, {}},
      {"-f", -1, 0, {"/home/cp_start"}},
      {"My Battle.btl", 2, 0, {"/home/cp_start"}},  // no campaign: no result to pass back
      {"-k 0 Veldmark.scn", -1, 0, {"/home/cp_start"}},
      {"-k 0 Veldmark.scn", 4, 0, {"/home/cp_start", "-k", "4", "0", "Veldmark.scn"}},
      {"-e -k 1 My Battle.bte", -1, 2, {"/home/cp_start", "-k", "-1", "2", "My Battle.bte"}},
  };
  for (const RelaunchCase& test : cases) {
    SCOPED_TRACE(test.commandLine);
    LaunchOptions options;
    ParseLaunchOptions(test.commandLine, options);
    EXPECT_EQ(RelaunchArguments(options, "/home/cp_start", test.finalVictoryLevel, test.campaignMailState),
              test.expected);
  }
}

// A launcher that writes its arguments, one a line, beside itself.
void WriteRecordingLauncher(const std::filesystem::path& home) {
  const std::filesystem::path launcher = home / kLauncherProgram;
  // The script writes under a temporary name and renames at the end, so a waiting test finds args
  // complete or not at all. The stream is a temporary that closes at the semicolon, before the
  // file is run.
  std::ofstream(launcher) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
}

TEST(RelaunchTest, TheLauncherGetsItsArgumentsAsTheyAreWithoutAShell) {
  TempFolder home;
  WriteRecordingLauncher(home.Path());
  LaunchOptions options;
  // Blanks and semicolon belong to the file name, which has to arrive as one argument; a shell
  // would split it and run the second half.
  ParseLaunchOptions("-k 1 My Battle; rm -rf x.btl", options);
  ASSERT_TRUE(StartLauncher(options, home.Path().string(), 3, 0));
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home / "args"); }));
  EXPECT_EQ(ReadWholeFile(home / "args"), "-k\n3\n0\nMy Battle; rm -rf x.btl\n");
}

TEST(RelaunchTest, NoLauncherStartsWhenItDidNotStartThisRunOrIsMissing) {
  TempFolder home;
  LaunchOptions options;
  ParseLaunchOptions("-f", options);
  EXPECT_FALSE(StartLauncher(options, home.Path().string(), -1, 0)) << "there is no launcher";
  // With the launcher now in place, a second refusal can come from the options alone.
  WriteRecordingLauncher(home.Path());
  LaunchOptions fromTheList;
  ParseLaunchOptions("-l", fromTheList);
  EXPECT_FALSE(StartLauncher(fromTheList, home.Path().string(), -1, 0));
  EXPECT_FALSE(std::filesystem::exists(home / "args"));
}

}  // namespace
