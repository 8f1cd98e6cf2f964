// Opens the test dialog in a process of its own, puts it at the given place and size and
// closes it from its title bar, so that a test can reopen it in another process.
// Arguments: settings file, left, top, width, height.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "common/addons/GameSettings.h"
#include "common/platform/SettingsStore.h"
#include "tests/common/xmfc/PlacedDialog.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s settings-file left top width height\n", argv[0]);
    return 2;
  }
  wxApp::SetInstance(new wxApp());
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  bool problems = false;
  UseGameSettings(OpenJsonSettingsFile(argv[1], [&problems](const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    problems = true;
  }));
  {
    PlacedDialog dialog(nullptr);
    dialog.Show();
    dialog.SetSize(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    dialog.Close();
  }
  UseGameSettings(nullptr);
  return problems ? 1 : 0;
}
