/*
 * Collects messages in a list in place of showing them; the constructor keeps the sink it
 * displaces and the destructor reinstalls it, so overlapping recorders must end in reverse order.
 */
#include "tests/support/RecordingMessageSink.h"

RecordingMessageSink::RecordingMessageSink() : previous_(InstallMessageSink(this)) {}

RecordingMessageSink::~RecordingMessageSink() {
  InstallMessageSink(previous_);
}

void RecordingMessageSink::Show(const std::string& text, const std::string& caption) {
  messages_.push_back({text, caption});
}

void RecordingMessageSink::Drop(const std::string& caption) {
  std::erase_if(messages_, [&caption](const Message& message) { return message.caption == caption; });
}
