/*
 * Finds a manual in the game's folders and starts a separate program to show it, if asked at a
 * named place. OpenPdf passes an empty destination to OpenHelpPdf, which locates the file, builds
 * the argument vector from the settings and tries the viewer, then the system opener. A manual
 * that is not found ends in a message box, a failed start in a warning in the error log.
 */
#include "common/addons/HelpManuals.h"

#include <optional>
#include <sstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "common/platform/ProgramStarter.h"

namespace {

constexpr const char* kSettingsSection = "Install";
constexpr const char* kSystemOpener = "xdg-open";

std::optional<std::string> LocateManual(const std::string& manual) {
  const GameFilePath path = GameFile(manualsFolder.c_str(), manual);
  if (!path.ok()) return std::nullopt;
  return LocateFile(path.path);
}

std::string WithDestination(std::string argument, const std::string& destination) {
  // The search resumes past the inserted text, so a destination that itself holds "%s" is not
  // expanded again. With "--named-dest=%s" and "KV_D_Order" the mark is at 13 and the next search
  // starts at 23, the end.
  for (std::size_t at = argument.find("%s"); at != std::string::npos; at = argument.find("%s", at + destination.size())) {
    argument.replace(at, 2, destination);
  }
  return argument;
}

}  // namespace

std::vector<std::string> HelpViewerCommand(const std::string& manualPath, const std::string& destination) {
  std::vector<std::string> command{ReadProfileString(kSettingsSection, "pdf_viewer", kSystemOpener)};
  if (!destination.empty()) {
    // The words are split before the destination goes in, so it stays one argument.
    std::istringstream words(ReadProfileString(kSettingsSection, "pdf_viewer_destination", ""));
    for (std::string word; words >> word;) command.push_back(WithDestination(word, destination));
  }
  command.push_back(manualPath);
  return command;
}

void OpenHelpPdf(const std::string& manual, const std::string& destination) {
  const std::optional<std::string> path = LocateManual(manual);
  if (!path) {
    MessageBoxX("The pdf file could not be found: " + manual, "Missing PDF");
    return;
  }
  const std::vector<std::string> command = HelpViewerCommand(*path, destination);
  if (StartDetachedProgram(command)) return;
  // Without the chosen viewer the system's handler still shows the manual, at its start.
  if (command.front() != kSystemOpener && StartDetachedProgram({kSystemOpener, *path})) return;
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileOpen, FWN_HERE,
      "in %s(), no viewer could be started for %s", "OpenHelpPdf", path->c_str());
}

void OpenPdf(const std::string& manual) {
  OpenHelpPdf(manual, std::string());
}
