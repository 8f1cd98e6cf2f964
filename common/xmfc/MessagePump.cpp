#include "common/xmfc/MessagePump.h"

#include <wx/app.h>

void PumpMessages() {
  if (wxTheApp) wxTheApp->Yield(true);
}
