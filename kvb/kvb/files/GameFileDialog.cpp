/*
 * Fills a fresh XCData from the file type, with flags chosen by the mode, and returns the current
 * chooser's answer unchanged.
 */
#include "kvb/kvb/files/GameFileDialog.h"

#include "common/xmfc/XCData.h"

std::optional<CharString> ChooseGameFile(wxWindow* parent, FileDialogMode mode, const GameFileType& type) {
  XCData data(0, CharString(), CharString(), false);
  DescribeFileType(data, type, mode == FileDialogMode::Open ? kOpenDialogFlags : kSaveDialogFlags);
  return CurrentFileChooser().Choose(parent, mode, data);
}
