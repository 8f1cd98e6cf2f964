#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class wxEvtHandler;

// The notices of network play that the player confirms in a box ("has left the game", the
// turn timer, a new host...). A notice is shown once the session's notice that made it has
// been handled, and one box at a time: the session's notices keep flowing while the player
// reads one. A notice whose caption already waits joins that box as a line of its own (a line
// already there is not repeated), so however many players come and go, each caption has at
// most one box waiting.
class NoticeBoxes {
public:
  // The most lines a waiting box keeps; the oldest give way to newer ones.
  static constexpr std::size_t kMostLines = 12;

  explicit NoticeBoxes(wxEvtHandler& window) : window_(window) {}

  void Show(const std::string& text, const std::string& caption);

private:
  struct Box {
    std::string caption;
    std::vector<std::string> lines;
  };

  void ShowWaiting();
  static void AddLine(Box& box, const std::string& text);

  wxEvtHandler& window_;
  std::deque<Box> waiting_;
  bool showing_ = false;
};
