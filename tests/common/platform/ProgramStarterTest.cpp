/*
 * Starts real programs through SpawnProgram and judges them from outside, by the exit code
 * collected with waitpid and by a file left on disk.
 */
#include "common/platform/ProgramStarter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

namespace {

// Also reaps the child. A child ended by a signal gives -1, which no exit code can equal.
int WaitForExit(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramStarterTest, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  TempFolder folder;
  // A shell would split this name at its spaces and semicolon and expand $HOME; touch makes this
  // exact file only if the argument arrives whole.
  const std::filesystem::path odd = folder / "user manual; rm -rf $HOME \"quoted\".pdf";
  const std::optional<pid_t> child = SpawnProgram({"touch", odd.string()});
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(WaitForExit(*child), 0);
  EXPECT_TRUE(std::filesystem::exists(odd));
}

TEST(ProgramStarterTest, AMissingProgramIsReportedNotStarted) {
  EXPECT_FALSE(SpawnProgram({"/nonexistent/viewer", "x.pdf"}).has_value());
  EXPECT_FALSE(SpawnProgram({}).has_value());
  EXPECT_FALSE(StartDetachedProgram({"no-such-viewer-program-here"}));
}

}  // namespace
