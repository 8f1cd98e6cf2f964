/*
 * Shows the volume options as vertical sliders and writes them back while a slider moves. Create
 * builds the window once and leaves it hidden; each showing then loads the positions from the
 * options, and each slider event stores them again. Positions run opposite to volumes, so both
 * directions subtract from 100.
 */
#include "kvb/kvb/settings/VolumeDialog.h"

#include <algorithm>
#include <array>

#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "kvb/kvb/FrameOptions.h"

namespace {

constexpr float kVolumePlacement = 0.5f;
constexpr int kMaximum = 100;
constexpr int kTick = 5;

// The layout in dialog units.
constexpr int kVolumeHeight = 195;
constexpr int kVolumeWidth = 244;
constexpr int kWidthWithMusic = 315;
constexpr int kVolumeSliderWidth = 24;
constexpr int kSliderHeight = 148;
constexpr int kSliderTop = 14;
constexpr int kColumn = 72;
constexpr int kFirstLeft = 20;

struct VolumeSlider {
  int id;
  const char* option;
  const char* label;
};

// Music has to stay last: without music, Create makes only the first three entries.
constexpr std::array<VolumeSlider, 4> kSliders{{
    {VolumeDialog::kMasterSlider, "volume_global", "Master"},
    {VolumeDialog::kEffectsSlider, "volume_fx", "F/X"},
    {VolumeDialog::kBackgroundSlider, "volume_bg", "Background"},
    {VolumeDialog::kMusicSlider, "volume_mx", "Music"},
}};

}  // namespace

VolumeDialog::VolumeDialog() : CSmartDialog(kVolumePlacement, kVolumePlacement, kRememberPosition) {}

// False means that the window could not be made; no sliders exist then.
bool VolumeDialog::Create(wxWindow* parent, bool withMusic) {
  withMusic_ = withMusic;
  const char* name = withMusic ? "VOLUMEMXDIALOG" : "VOLUMEDIALOG";
  if (!wxDialog::Create(parent, wxID_ANY, "Volume", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, name)) {
    return false;
  }
  SetClientSize(ConvertDialogToPixels(wxSize(withMusic ? kWidthWithMusic : kVolumeWidth, kVolumeHeight)));
  const int sliders = withMusic ? 4 : 3;
  // The group box holds every slider but the master.
  const int groupLeft = kFirstLeft + kColumn - 12;
  // With three sliders the box spans 80 to 224 of the 244 units, with four 80 to 296 of 315.
  new wxStaticBox(this, wxID_ANY, wxEmptyString, ConvertDialogToPixels(wxPoint(groupLeft, 4)),
                  ConvertDialogToPixels(wxSize((sliders - 1) * kColumn, kVolumeHeight - 8)));
  for (int i = 0; i < sliders; ++i) AddSlider(kSliders[i].id, kSliders[i].label, kFirstLeft + i * kColumn);
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
    OnScroll();
    // Lets other handlers see the event too.
    event.Skip();
  });
  Hide();
  return true;
}

// Null when the dialog has no such slider, as with the music slider in a dialog made without
// music.
wxSlider* VolumeDialog::Slider(int id) const { return dynamic_cast<wxSlider*>(FindWindow(id)); }

void VolumeDialog::AddSlider(int id, const char* label, int left) {
  auto* slider =
      new wxSlider(this, id, 0, 0, kMaximum, ConvertDialogToPixels(wxPoint(left, kSliderTop)),
                   ConvertDialogToPixels(wxSize(kVolumeSliderWidth, kSliderHeight)), wxSL_VERTICAL | wxSL_AUTOTICKS);
  slider->SetTickFreq(kTick);
  new wxStaticText(this, wxID_ANY, label, ConvertDialogToPixels(wxPoint(left - 8, kSliderTop + kSliderHeight + 4)),
                   ConvertDialogToPixels(wxSize(kVolumeSliderWidth + 16, 10)), wxALIGN_CENTRE_HORIZONTAL);
}

// Full volume stands at the top, where the slider's position is 0.
bool VolumeDialog::Show(bool show) {
  if (show) {
    for (const VolumeSlider& volume : kSliders) {
      // An option of 70 puts the slider at 30, and one of 130 is clamped to 100 and put at 0.
      if (wxSlider* slider = Slider(volume.id)) slider->SetValue(kMaximum - std::clamp(OptionValue(volume.option), 0, kMaximum));
    }
  }
  return CSmartDialog::Show(show);
}

void VolumeDialog::OnScroll() {
  for (const VolumeSlider& volume : kSliders) {
    // Every slider present is stored, not just the moved one; a missing music slider leaves
    // "volume_mx" untouched.
    if (const wxSlider* slider = Slider(volume.id)) SetOption(volume.option, kMaximum - slider->GetValue());
  }
}
