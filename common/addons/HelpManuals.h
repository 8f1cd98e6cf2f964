#pragma once

#include <string>
#include <vector>

// The manuals live in the game's "Manuals" folder and open in the viewer named by the
// settings ("Install", "pdf_viewer", default "xdg-open"). When the viewer can jump to a
// named place, "pdf_viewer_destination" holds the blank-separated arguments that ask for
// it, "%s" standing for the place (for example "--named-dest=%s"); without them the
// manual opens at its start.

// Opens the manual at the named destination ("KV_D_Order"); an empty destination opens it
// at its start. A missing manual is reported in the "Missing PDF" box.
void OpenHelpPdf(const std::string& manual, const std::string& destination);
void OpenPdf(const std::string& manual);

// The viewer's argument vector for a manual's path and a destination (empty for none).
std::vector<std::string> HelpViewerCommand(const std::string& manualPath, const std::string& destination);
