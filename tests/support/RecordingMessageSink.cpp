#include "tests/support/RecordingMessageSink.h"

RecordingMessageSink::RecordingMessageSink() : previous_(InstallMessageSink(this)) {}

RecordingMessageSink::~RecordingMessageSink() {
  InstallMessageSink(previous_);
}

void RecordingMessageSink::Show(const std::string& text, const std::string& caption) {
  messages_.push_back({text, caption});
}
