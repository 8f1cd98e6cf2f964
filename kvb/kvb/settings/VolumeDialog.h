#pragma once

#include "common/xmfc/CSmartDialog.h"

class wxSlider;

// The volumes as vertical sliders, full volume at the top: "Master", "Sound Effects",
// "BG Sound" and, when made with music, "Music". Every move of a slider sets the volume
// options at once, and so the levels the player hears.
class VolumeDialog : public CSmartDialog {
public:
  static constexpr int kMasterSlider = 1008;
  static constexpr int kEffectsSlider = 1009;
  static constexpr int kBackgroundSlider = 1010;
  static constexpr int kMusicSlider = 1011;

  VolumeDialog();

  // Makes the hidden window from "VOLUMEMXDIALOG" with music, else from "VOLUMEDIALOG".
  bool Create(wxWindow* parent, bool withMusic);
  bool WithMusic() const { return withMusic_; }
  wxSlider* Slider(int id) const;

  // Every showing starts from the volumes as they are: they may have changed while the
  // dialog was hidden ("Clear Settings...").
  bool Show(bool show = true) override;

private:
  void AddSlider(int id, const char* label, int left);
  void OnScroll();

  bool withMusic_ = false;
};
