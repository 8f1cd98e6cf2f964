#pragma once

#include "common/platform/MessageSink.h"

// Shows each message in a modal box with an OK button over the program's top window.
class DialogMessageSink : public MessageSink {
public:
  void Show(const std::string& text, const std::string& caption) override;
};
