#pragma once

#include <optional>

#include "common/addons/CharString.h"

class XCData;
class wxWindow;

enum class FileDialogMode { Open, Save };

// Where the document frame asks the player for a file. The program uses the toolkit's
// file dialogs; tests install a scripted chooser so that no dialog ever blocks them.
class FileChooser {
public:
  virtual ~FileChooser() = default;
  // The full path of the chosen file, or none when the player cancelled.
  virtual std::optional<CharString> Choose(wxWindow* parent, FileDialogMode mode, const XCData& data) = 0;
};

// The chooser in use: the installed one, else the file dialogs.
FileChooser& CurrentFileChooser();
// Installs a chooser (not owned) and returns the one it replaces; null restores the dialogs.
FileChooser* InstallFileChooser(FileChooser* chooser);
