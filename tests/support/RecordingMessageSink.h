#pragma once

#include <string>
#include <vector>

#include "common/platform/MessageSink.h"

// Records every message instead of showing it, and installs itself for its lifetime.
class RecordingMessageSink : public MessageSink {
public:
  struct Message {
    std::string text;
    std::string caption;
  };

  RecordingMessageSink();
  ~RecordingMessageSink() override;

  void Show(const std::string& text, const std::string& caption) override;
  const std::vector<Message>& Messages() const { return messages_; }
  // Forgets the messages recorded with the caption.
  void Drop(const std::string& caption);

private:
  MessageSink* previous_;
  std::vector<Message> messages_;
};
