/*
 * Drops recorded lines by their leading text, so the wording passed to Note decides what remains.
 */
#include "tests/kvb/src/remote/RecordingRemoteView.h"

std::vector<std::string> RecordingRemoteView::Shown() const {
  std::vector<std::string> shown;
  for (const std::string& call : calls) {
    if (!call.starts_with("refresh") && !call.starts_with("redraw")) shown.push_back(call);
  }
  return shown;
}
