/*
 * Starts child processes through posix_spawnp with this process's environment; the detached form
 * builds on SpawnProgram and hands the wait to a thread of its own.
 */
#include "common/platform/ProgramStarter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

std::optional<pid_t> SpawnProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) return std::nullopt;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // These pointers borrow the caller's strings, so nothing is copied; the null added after them
  // ends the list.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  return child;
}

bool StartDetachedProgram(const std::vector<std::string>& arguments) {
  const std::optional<pid_t> child = SpawnProgram(arguments);
  if (!child) return false;
  std::thread([pid = *child] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
