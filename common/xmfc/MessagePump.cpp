#include "common/xmfc/MessagePump.h"

#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

void PumpMessages() {
  if (wxTheApp) wxTheApp->Yield(true);
}

void RepaintWindows() {
  if (!wxTheApp) return;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  // Outside any event loop (tests, start-up) a loop of its own does the yielding.
  const std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
  loop->YieldFor(wxEVT_CATEGORY_UI);
}
