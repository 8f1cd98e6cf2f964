#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/RecordingMessageSink.h"

// How many boxes the sink was shown that hold a line the test accepts, or are such a text
// whole: network notices of one caption share a box, a line each.
template <typename LineTest>
int CountShownNotices(const RecordingMessageSink& sink, LineTest accepts) {
  return static_cast<int>(std::ranges::count_if(sink.Messages(), [&accepts](const RecordingMessageSink::Message& message) {
    if (accepts(std::string_view(message.text))) return true;
    std::istringstream lines(message.text);
    for (std::string line; std::getline(lines, line);) {
      if (accepts(std::string_view(line))) return true;
    }
    return false;
  }));
}

inline int CountShownNotices(const RecordingMessageSink& sink, std::string_view text) {
  return CountShownNotices(sink, [text](std::string_view line) { return line == text; });
}
