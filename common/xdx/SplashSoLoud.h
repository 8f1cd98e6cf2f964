#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "common/platform/AudioEngine.h"

class SoundSoLoud;

// The notify id of the splash's sound.
constexpr int kSplashSoundNotifyId = 0x8032;

// A borderless dialog that covers the screen with black, shows one picture in its middle
// and plays one sound. It closes by itself when its sound ends, or after its close time
// when no sound plays; a click or a key closes it at once. Shown modal (ShowModal) at
// start-up and modeless (Show) for the victory pictures; a modeless splash hides itself
// when it closes and its owner deletes it. Without a picture it closes as soon as shown.
class SplashSoLoud : public wxDialog {
public:
  SplashSoLoud(wxWindow* parent, std::optional<std::string> soundFile, const std::string& pictureFile,
               SoundSoLoud* sound, std::chrono::milliseconds closeTime);
  // Stops the sound, without an end notice.
  ~SplashSoLoud() override;

  bool HasPicture() const { return picture_.IsOk(); }

private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  void StartSoundOrCloseTimer();
  void Finish(int returnCode);
  void StopSound();

  wxBitmap picture_;
  std::optional<std::string> soundFile_;
  SoundSoLoud* sound_;
  std::chrono::milliseconds closeTime_;
  VoiceHandle voice_ = 0;
  bool firstPaint_ = true;
  wxTimer timer_;
};
