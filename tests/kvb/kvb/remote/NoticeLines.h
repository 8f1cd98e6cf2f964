#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/RecordingMessageSink.h"

// How many boxes the sink was shown that hold the text, whole or as one of their lines:
// network notices of one caption share a box, a line each.
inline int CountShownNotices(const RecordingMessageSink& sink, std::string_view text) {
  return static_cast<int>(std::ranges::count_if(sink.Messages(), [text](const RecordingMessageSink::Message& message) {
    if (message.text == text) return true;
    std::istringstream lines(message.text);
    for (std::string line; std::getline(lines, line);) {
      if (line == text) return true;
    }
    return false;
  }));
}
