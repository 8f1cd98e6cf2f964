/*
 * Passes the frame's option calls on to one shared set of options and the store that loads and
 * saves them. Registration comes first, since saving and resetting use the store's global instance
 * unchecked. Menus reach an option by name, while a few have typed functions of their own.
 */
#include "kvb/kvb/FrameOptions.h"

#include "common/addons/GameSettings.h"
#include "common/addons/ProgramOptions.h"
#include "kvb/kvb/options/OptionEffects.h"

using GameOptions::programOptions;

void OptionsStoreDeleter::operator()(GameOptions::GameOptionsImpl* store) const { delete store; }

OptionsStore RegisterFrameOptions(const OptionTargets& targets) {
  using namespace GameOptions;
  OptionsStore store;
  // When a store already exists the result stays empty, so the caller never deletes one it did not
  // make.
  if (!Instance) store.reset(new GameOptionsImpl());
  InstallOptionEffects(programOptions, targets);
  for (SerializedOptionBase* option : RegistrationOrder(programOptions)) Instance->AddOption(option);
  Instance->LoadFromRegistry();
  return store;
}

void UnregisterFrameOptions() { RemoveOptionEffects(programOptions); }
void ReapplySoundOptions() { RegisterVolumeOptionsAgain(programOptions); }
void ReapplyCursorOption() { RegisterCursorOptionAgain(programOptions); }

void SaveFrameOptions(int viewZoom, const bool* savedMusicChoice) {
  // Set before the save below, so that the new zoom is saved with the rest.
  if (programOptions.last.Get()) programOptions.initial.Set(static_cast<ZoomLevel>(viewZoom));
  GameOptions::Instance->SaveToRegistry();
  // Written after the full save, which would otherwise leave this run's music setting in the
  // registry.
  if (savedMusicChoice) {
    WriteRegistryDword(GameOptions::GameOptionsImpl::Section, programOptions.music.Name(), *savedMusicChoice ? 1 : 0);
  }
}

void ResetAllOptions() { GameOptions::Instance->ResetAllToDefaults(); }

bool SetOption(const std::string& name, std::int32_t value) {
  GameOptions::SerializedOptionBase* option = FindOption(programOptions, name);
  // False also when the option itself turns the value down.
  return option && option->SetStoredValue(value);
}

std::int32_t OptionValue(const std::string& name) {
  const GameOptions::SerializedOptionBase* option = FindOption(programOptions, name);
  // An unknown name reads the same as a stored 0.
  return option ? option->StoredValue() : 0;
}

bool IntroOption() { return programOptions.intro.Get(); }
bool MusicOption() { return programOptions.music.Get(); }
void SetMusicOption(bool on) { programOptions.music.Set(on); }
OptionalRules RuleFlagsOption() { return OptionalRules(static_cast<std::uint32_t>(programOptions.rules.Get())); }

bool TakeStartedOption() {
  if (!programOptions.started.Get()) return false;
  programOptions.started.Set(false);
  return true;
}
