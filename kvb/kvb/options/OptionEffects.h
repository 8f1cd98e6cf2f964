#pragma once

#include <string>
#include <vector>

namespace GameOptions {
struct ProgramOptions;
class SerializedOptionBase;
}  // namespace GameOptions
class OptionFrameTarget;
class OptionViewTarget;
class SoundOptionTarget;

// The objects the options' change callbacks work on; they must outlive the callbacks.
struct OptionTargets {
  OptionViewTarget& view;
  OptionFrameTarget& frame;
  SoundOptionTarget& sound;
};

// The program's options in the order they are registered, loaded, saved and reset.
std::vector<GameOptions::SerializedOptionBase*> RegistrationOrder(GameOptions::ProgramOptions& options);
// The option of that settings name; null when there is none.
GameOptions::SerializedOptionBase* FindOption(GameOptions::ProgramOptions& options, const std::string& name);

// Gives every option that has an effect its change callback. A callback whose work fails
// tells the player in a box captioned "Error"; the option keeps its new value.
void InstallOptionEffects(GameOptions::ProgramOptions& options, const OptionTargets& targets);
// The sound options' part of it: the volumes and the music and background switches.
void InstallSoundEffects(GameOptions::ProgramOptions& options, SoundOptionTarget& sound);
// Drops the callbacks; the next load of the options counts as the first again.
void RemoveOptionEffects(GameOptions::ProgramOptions& options);

// Runs the volume callbacks again: a sound engine that has just started takes the levels.
void RegisterVolumeOptionsAgain(GameOptions::ProgramOptions& options);
// Runs the cursor callback again, so the map cursor follows a new mouse mode.
void RegisterCursorOptionAgain(GameOptions::ProgramOptions& options);
