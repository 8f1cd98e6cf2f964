#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kvb/src/Units/tables/OptionalRules.h"

namespace GameOptions {
class GameOptionsImpl;
}
struct OptionTargets;

// The player's options as the frame reads and writes them. The option value types stay
// behind this file, so that the frame's sources need not see them beside the map view's.

// Owns the program's options store; deletes it where its type is known.
struct OptionsStoreDeleter {
  void operator()(GameOptions::GameOptionsImpl* store) const;
};
using OptionsStore = std::unique_ptr<GameOptions::GameOptionsImpl, OptionsStoreDeleter>;

// Gives the options their effects on the targets, adds them to the store in their order
// and loads them; the store is made when none exists and is then the caller's.
OptionsStore RegisterFrameOptions(const OptionTargets& targets);
// Takes the options' effects away again before the targets go.
void UnregisterFrameOptions();
// The options whose effects need the sound engine apply them again once it runs.
void ReapplySoundOptions();
// The cursor option applies again for the current mouse mode.
void ReapplyCursorOption();
// Saves every option; the initial zoom becomes the view's when "last" is on. A music
// choice given is saved in place of the current one (music was off for this run only).
void SaveFrameOptions(int viewZoom, const bool* savedMusicChoice);

// Every option back to its default, in registration order, each with its effect.
void ResetAllOptions();

// An option by its settings name, in its stored form: the menus' way to change them.
// Unknown names are refused with false, and read as 0.
bool SetOption(const std::string& name, std::int32_t value);
std::int32_t OptionValue(const std::string& name);

bool IntroOption();
bool MusicOption();
void SetMusicOption(bool on);
// The optional rules for new games.
OptionalRules RuleFlagsOption();
// True once when the "started" option asks for the getting-started guide; it is then cleared.
bool TakeStartedOption();
