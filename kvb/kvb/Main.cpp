#include <wx/app.h>

#include "kvb/kvb/Application.h"

// The program's entry: the toolkit runs the application object.
int main(int argc, char** argv) {
  wxApp::SetInstance(new Application());
  const int code = wxEntry(argc, argv);
  return Application::startupExitCode.value_or(code);
}
