#pragma once

#include "kvb/kvb/options/OptionEffects.h"
#include "kvb/kvb/options/OptionTargets.h"
#include "kvb/kvb/options/SoundOptionTarget.h"

class ApplWindow;
class MapView;
class SoundSoLoud;

// The main window's side of the options' effects: the map view's switches, the frame's
// toolbar, cursor and panel, the game's result output, and the sound manager's levels.
class FrameOptionTargets : public OptionViewTarget, public OptionFrameTarget, public SoundOptionTarget {
public:
  FrameOptionTargets(ApplWindow& frame, MapView& view, SoundSoLoud& sound);

  OptionTargets Targets() { return {*this, *this, *this}; }

  bool Switch(ViewSwitch which) const override;
  void SetSwitch(ViewSwitch which, bool on) override;
  int Choice(ViewChoice which) const override;
  void StoreChoice(ViewChoice which, int value) override;
  void RedrawView() override;
  void SetCursorIndex(int index) override;

  void StoreToolBarType(int type) override;
  void StoreToolBarCategory(int category) override;
  void SetToolBarType(int type) override;
  void SetToolBarCategory(int category) override;
  bool IsMoveMode() const override;
  int PanelPosition() const override;
  void SetPanelPosition(int position) override;
  void LayOut() override;
  void RedrawPanel() override;
  void SetOnMapResults(bool on) override;

  bool IsRunning() const override;
  void SetGlobalVolume(float level, double fadeSeconds) override;
  void SetBusVolume(int bus, float level, double fadeSeconds) override;
  void SetBackgroundVolume(float level) override;
  // The background tracks and music are the sound layer's; until it joins, switching
  // them changes nothing that plays.
  void PlayRandomMusic() override {}
  void StopMusic() override {}
  void PlayRandomBack() override {}
  void StopBack() override {}

  float BackgroundVolume() const { return backgroundVolume_; }

private:
  bool* StoredSwitch(ViewSwitch which) const;
  int* StoredChoice(ViewChoice which) const;

  ApplWindow& frame_;
  MapView& view_;
  SoundSoLoud& sound_;
  float backgroundVolume_ = 1.0f;
};
