/*
 * Pairs one wxBeginBusyCursor with one wxEndBusyCursor, using a flag that Restore clears.
 */
#include "common/xmfc/WaitCursor.h"

#include <wx/utils.h>

WaitCursor::WaitCursor() : showing_(true) {
  wxBeginBusyCursor();
}

WaitCursor::~WaitCursor() {
  Restore();
}

void WaitCursor::Restore() {
  if (!showing_) return;
  showing_ = false;
  wxEndBusyCursor();
}
