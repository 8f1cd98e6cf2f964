#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Starts a program from an argument vector (arguments[0] is the program, looked up on
// PATH when it has no folder). No shell ever sees the arguments, so a blank, a quote or a
// semicolon in a file name stays part of that name. The child's id, or nullopt when the
// program could not be started; the caller must wait for it.
std::optional<pid_t> SpawnProgram(const std::vector<std::string>& arguments);

// Starts a program that runs on by itself (a viewer); it is waited for on a background
// thread so that it leaves no zombie. False when it could not be started.
bool StartDetachedProgram(const std::vector<std::string>& arguments);
