#pragma once

#include <optional>

#include "common/addons/CharString.h"
#include "common/xmfc/FileChooser.h"
#include "kvb/kvb/files/GameFileNames.h"

class wxWindow;

// Asks the player for a file of the type to open or to save, in the type's folder; the full
// path, or none when the player cancelled.
std::optional<CharString> ChooseGameFile(wxWindow* parent, FileDialogMode mode, const GameFileType& type);
