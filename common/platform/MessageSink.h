#pragma once

#include <string>

// Where the program shows a message to the player and waits for an OK.
// The window program installs a dialog sink; headless runs write to standard
// error; tests install a recording sink so that nothing ever blocks on a box.
class MessageSink {
public:
  virtual ~MessageSink() = default;
  virtual void Show(const std::string& text, const std::string& caption) = 0;
};

// Writes "caption: text" to standard error. The default sink.
class StderrMessageSink : public MessageSink {
public:
  void Show(const std::string& text, const std::string& caption) override;
};

// The sink in use. Never null: without an installed sink the standard-error one serves.
MessageSink& CurrentMessageSink();

// Installs a sink (not owned) and returns the one it replaces; null restores the default.
MessageSink* InstallMessageSink(MessageSink* sink);

// Shows a message through the current sink.
void ShowMessage(const std::string& text, const std::string& caption);
