/*
 * Queues notices by caption and shows them one box at a time from the event loop, so Show returns
 * without waiting for the player.
 */
#include "kvb/kvb/remote/NoticeBoxes.h"

#include <algorithm>
#include <utility>

#include <wx/event.h>

#include "common/platform/MessageSink.h"

void NoticeBoxes::Show(const std::string& text, const std::string& caption) {
  const auto same =
      std::find_if(waiting_.begin(), waiting_.end(), [&caption](const Box& box) { return box.caption == caption; });
  if (same != waiting_.end()) {
    AddLine(*same, text);
    return;
  }
  waiting_.push_back({caption, {text}});
  // Joining a waiting box needs no new call, as the one made for that box is still due or the loop
  // is running.
  window_.CallAfter([this] { ShowWaiting(); });
}

// A box runs the event loop until the player closes it; the boxes asked for meanwhile wait their turn.
void NoticeBoxes::ShowWaiting() {
  if (showing_) return;
  showing_ = true;
  while (!waiting_.empty()) {
    // Taken off the queue before it is shown, so a notice arriving meanwhile with this caption
    // starts a new box.
    Box box = std::move(waiting_.front());
    waiting_.pop_front();
    std::string text;
    for (const std::string& line : box.lines) text += (text.empty() ? "" : "\n") + line;
    ShowMessage(text, box.caption);
  }
  showing_ = false;
}

void NoticeBoxes::AddLine(Box& box, const std::string& text) {
  if (std::find(box.lines.begin(), box.lines.end(), text) != box.lines.end()) return;
  // A thirteenth line pushes out the first.
  if (box.lines.size() == kMostLines) box.lines.erase(box.lines.begin());
  box.lines.push_back(text);
}
