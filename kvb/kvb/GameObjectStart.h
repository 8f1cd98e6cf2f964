#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

class Control;

// Start-up cannot go on: the player has been told why, and the program ends with the code.
class StartupFailure : public std::runtime_error {
public:
  StartupFailure(const std::string& reason, int exitCode) : std::runtime_error(reason), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

private:
  int exitCode_;
};

// Builds the one game object. When building it fails, whatever was thrown, the player is
// shown why ("Weapon data initialization error") and StartupFailure with exit code 1 is
// thrown: the frame never runs without its game object.
std::unique_ptr<Control> CreateGameObject(const std::function<std::unique_ptr<Control>()>& make);
std::unique_ptr<Control> CreateGameObject();
