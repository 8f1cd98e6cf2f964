#include "kvb/kvb/FrameOptions.h"

#include "common/addons/GameSettings.h"
#include "common/addons/ProgramOptions.h"

using GameOptions::programOptions;

void OptionsStoreDeleter::operator()(GameOptions::GameOptionsImpl* store) const { delete store; }

OptionsStore RegisterFrameOptions() {
  using namespace GameOptions;
  OptionsStore store;
  if (!Instance) store.reset(new GameOptionsImpl());
  ProgramOptions& o = programOptions;
  for (SerializedOptionBase* option : std::initializer_list<SerializedOptionBase*>{
           &o.intro, &o.prompt, &o.started, &o.beep, &o.blink, &o.smooth, &o.toolBarType, &o.toolBarCategory,
           &o.cursorSize, &o.outlines, &o.slopes, &o.contours, &o.sound, &o.volumeGlobal, &o.volumeFx,
           &o.volumeBg, &o.volumeMx, &o.music, &o.back, &o.save, &o.last, &o.initial, &o.autoScroll, &o.encrypt,
           &o.info, &o.ask, &o.bases, &o.flags, &o.leaders, &o.carnage, &o.contoursColor, &o.contoursWidth,
           &o.units, &o.altOutline, &o.highlight, &o.labels, &o.altLabels, &o.nightShading, &o.noSave, &o.onMap,
           &o.colors, &o.wheel, &o.dragPath, &o.rules}) {
    Instance->AddOption(option);
  }
  Instance->LoadFromRegistry();
  return store;
}

void SaveFrameOptions(int viewZoom, const bool* savedMusicChoice) {
  if (programOptions.last.Get()) programOptions.initial.Set(static_cast<ZoomLevel>(viewZoom));
  GameOptions::Instance->SaveToRegistry();
  if (savedMusicChoice) {
    WriteRegistryDword(GameOptions::GameOptionsImpl::Section, programOptions.music.Name(), *savedMusicChoice ? 1 : 0);
  }
}

bool BeepOption() { return programOptions.beep.Get(); }
bool IntroOption() { return programOptions.intro.Get(); }
bool MusicOption() { return programOptions.music.Get(); }
void SetMusicOption(bool on) { programOptions.music.Set(on); }
int PanelPositionOption() { return static_cast<int>(programOptions.info.Get()); }

bool TakeStartedOption() {
  if (!programOptions.started.Get()) return false;
  programOptions.started.Set(false);
  return true;
}
