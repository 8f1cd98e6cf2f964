#pragma once

#include <memory>
#include <optional>

#include <wx/app.h>

#include "kvb/kvb/LaunchOptions.h"

class DialogMessageSink;

// The program's application object: start-up before the first window (names, title,
// game home, logs, settings, command line), the main window, and the relaunch of the
// launcher when the program ends.
class Application : public wxApp {
public:
  Application();
  ~Application() override;

  bool OnInit() override;
  int OnExit() override;

  // The exit code of a start-up that could not go on; empty when it went on.
  static std::optional<int> startupExitCode;

private:
  bool InitInstance();
  void ExitInstance();

  LaunchOptions options_;
  std::unique_ptr<DialogMessageSink> messageSink_;
};
