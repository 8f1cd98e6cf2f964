#pragma once

#include <wx/event.h>

#include "common/xdx/SoundNoticeSink.h"

// Sent to the owner window when a sound has ended; GetInt() is the sound's notify id.
wxDECLARE_EVENT(EVT_SOUND_ENDED, wxThreadEvent);

// Hands the sound manager's end notices to a window's event queue, so that the window
// handles them on the interface thread. The window must outlive the sound manager.
class WindowSoundNotices : public SoundNoticeSink {
public:
  explicit WindowSoundNotices(wxEvtHandler& owner) : owner_(owner) {}
  void SoundEnded(int notifyId) override;

private:
  wxEvtHandler& owner_;
};
