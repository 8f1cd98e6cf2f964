#pragma once

#include "kvb/kvb/options/OptionEffects.h"
#include "kvb/kvb/options/OptionTargets.h"
#include "kvb/kvb/options/SoundOptionTarget.h"

class ApplWindow;
class MapView;

// The main window's side of the options' effects: the map view's switches, the frame's
// toolbar, cursor and panel and the game's result output; the sound options go to the
// game's sound player.
class FrameOptionTargets : public OptionViewTarget, public OptionFrameTarget {
public:
  FrameOptionTargets(ApplWindow& frame, MapView& view, SoundOptionTarget& sound);

  OptionTargets Targets() { return {*this, *this, sound_}; }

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

private:
  bool* StoredSwitch(ViewSwitch which) const;
  int* StoredChoice(ViewChoice which) const;

  ApplWindow& frame_;
  MapView& view_;
  SoundOptionTarget& sound_;
};
