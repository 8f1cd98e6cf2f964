#include "common/xdx/SplashSoLoud.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/xdx/SoundSoLoud.h"
#include "common/xdx/SplashPicture.h"

namespace {

// How often a playing splash sound is looked at; its end closes the splash.
constexpr int kSoundCheckMs = 50;

wxBitmap LoadPicture(const std::string& pictureFile) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxLogNull quiet;  // a picture that does not load means no picture, not a message box
  for (const std::string& candidate : SplashPictureCandidates(pictureFile)) {
    const std::optional<std::string> found = LocateFile(candidate);
    wxImage image;
    if (found && image.LoadFile(*found, wxBITMAP_TYPE_ANY)) return wxBitmap(image);
  }
  return wxBitmap();
}

}  // namespace

SplashSoLoud::SplashSoLoud(wxWindow* parent, std::optional<std::string> soundFile, const std::string& pictureFile,
                           SoundSoLoud* sound, std::chrono::milliseconds closeTime)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      picture_(LoadPicture(pictureFile)),
      soundFile_(std::move(soundFile)),
      sound_(sound),
      closeTime_(closeTime),
      timer_(this) {
  SetBackgroundColour(*wxBLACK);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_INIT_DIALOG, &SplashSoLoud::OnInitDialog, this);
  Bind(wxEVT_PAINT, &SplashSoLoud::OnPaint, this);
  Bind(wxEVT_TIMER, &SplashSoLoud::OnTimer, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Finish(wxID_OK); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { Finish(wxID_OK); });
  // Placed before it is shown: the toolkit centres a dialog on its parent when it first
  // appears, and a move made after that may not reach the window.
  if (HasPicture()) SetSize(wxDisplay(this).GetGeometry());
}

SplashSoLoud::~SplashSoLoud() {
  timer_.Stop();
  StopSound();
}

void SplashSoLoud::OnInitDialog(wxInitDialogEvent&) {
  if (!HasPicture()) {
    // Closed from the event loop: a modal dialog can end only once its loop runs.
    CallAfter([this] { Finish(wxID_CANCEL); });
  }
}

void SplashSoLoud::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  if (HasPicture()) {
    const wxSize client = GetClientSize();
    dc.DrawBitmap(picture_, client.x / 2 - picture_.GetWidth() / 2, client.y / 2 - picture_.GetHeight() / 2);
  }
  if (firstPaint_) {
    firstPaint_ = false;
    StartSoundOrCloseTimer();
  }
}

// The sound starts with the picture on the screen. While it plays the timer watches for its
// end; without a sound (none given, sound off or not playable) the timer is the close time.
void SplashSoLoud::StartSoundOrCloseTimer() {
  if (soundFile_ && sound_) {
    try {
      voice_ = sound_->Play(*soundFile_, 0, SourceMode::Streamed, kSplashSoundNotifyId);
    } catch (const SLException& failure) {
      voice_ = 0;
      Log(LogDestination::ErrorLog, false, LogKind::Error, failure.LogId(), __FILE__, __LINE__,
          "SplashSoLoud::OnPaint", "%s", failure.what());
    }
  }
  if (voice_ != 0) {
    timer_.Start(kSoundCheckMs);
  } else if (closeTime_.count() > 0) {
    timer_.StartOnce(static_cast<int>(closeTime_.count()));
  }
}

void SplashSoLoud::OnTimer(wxTimerEvent&) {
  if (voice_ != 0 && sound_->IsPlaying(voice_)) return;
  Finish(wxID_CANCEL);
}

void SplashSoLoud::Finish(int returnCode) {
  timer_.Stop();
  StopSound();
  if (IsModal()) {
    EndModal(returnCode);
  } else {
    SetReturnCode(returnCode);
    Hide();
  }
}

void SplashSoLoud::StopSound() {
  if (voice_ == 0) return;
  sound_->Stop(voice_, EndNotice::Forget);
  voice_ = 0;
}
