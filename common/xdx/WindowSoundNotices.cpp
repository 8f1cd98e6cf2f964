/*
 * Posts each ended sound's id as an event the queue then owns.
 */
#include "common/xdx/WindowSoundNotices.h"

wxDEFINE_EVENT(EVT_SOUND_ENDED, wxThreadEvent);

void WindowSoundNotices::SoundEnded(int notifyId) {
  auto* notice = new wxThreadEvent(EVT_SOUND_ENDED);
  notice->SetInt(notifyId);
  wxQueueEvent(&owner_, notice);
}
