/*
 * Routes each message to one process-wide sink pointer, falling back to a standard-error sink
 * while that pointer is null.
 */
#include "common/platform/MessageSink.h"

#include <cstdio>

namespace {

StderrMessageSink& DefaultSink() {
  static StderrMessageSink sink;
  return sink;
}

// Not owned: a sink must be uninstalled before it is destroyed, or the next message goes through a
// dangling pointer.
MessageSink* installedSink = nullptr;

}  // namespace

void StderrMessageSink::Show(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}

MessageSink& CurrentMessageSink() {
  return installedSink ? *installedSink : DefaultSink();
}

MessageSink* InstallMessageSink(MessageSink* sink) {
  MessageSink* previous = installedSink;
  installedSink = sink;
  return previous;
}

void ShowMessage(const std::string& text, const std::string& caption) {
  CurrentMessageSink().Show(text, caption);
}
