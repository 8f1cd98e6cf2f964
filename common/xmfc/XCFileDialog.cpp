/*
 * Adapts the toolkit's file dialog to the document hooks' settings. The constructors turn folder,
 * name, flags and filter into the toolkit's arguments before the base dialog is built, and the
 * result methods turn the selection back into the engine's strings. The Open and Save classes
 * differ only in the mode they pass, which selects the usable flags and whether the default
 * extension is added.
 */
#include "common/xmfc/XCFileDialog.h"

#include <filesystem>

#include "common/xmfc/WxText.h"
#include "common/xmfc/XCData.h"

namespace {

FileDialogStart StartOf(const CharString& folder, const CharString& fileName) {
  return InitialDialogPath(std::filesystem::current_path(), folder.str(), fileName.str());
}

// The toolkit's style of an Open or Save dialog for the hooks' flags: each kind takes
// only the question it can ask. The current folder never changes, as the game's files are
// found from it.
long ToolkitStyle(long mode, long flags) {
  long style = mode;
  // An Open dialog given flags 0x1002 takes only the must-exist style; the overwrite bit is
  // ignored, as it belongs to saving.
  if (mode == wxFD_OPEN && (flags & kFileMustExist) != 0) style |= wxFD_FILE_MUST_EXIST;
  if (mode == wxFD_SAVE && (flags & kFileOverwritePrompt) != 0) style |= wxFD_OVERWRITE_PROMPT;
  return style;
}

wxString WildcardOf(const CharString& filter) {
  const std::string wildcard = WildcardFromFilter(filter.str());
  // An empty wildcard falls back to the toolkit's own default pattern.
  return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : FromAnsi(wildcard);
}

}  // namespace

// Delegates so that StartOf runs once and its result supplies both the folder and the file name of
// the base class.
XCFileDialog::XCFileDialog(long mode, const CharString& folder, const CharString& defaultExtension,
                           const CharString& fileName, long flags, const CharString& filter, wxWindow* parent)
    : XCFileDialog(mode, StartOf(folder, fileName), defaultExtension, flags, filter, parent) {}

XCFileDialog::XCFileDialog(long mode, const FileDialogStart& start, const CharString& defaultExtension, long flags,
                           const CharString& filter, wxWindow* parent)
    : wxFileDialog(parent, wxFileSelectorPromptStr, FromFilePath(start.folder.string()),
                   FromFilePath(start.fileName), WildcardOf(filter), ToolkitStyle(mode, flags)),
      defaultExtension_(defaultExtension) {}

int XCFileDialog::ShowModal() {
  if (GetParent()) CentreOnParent();
  return wxFileDialog::ShowModal();
}

CharString XCFileDialog::ChosenPath() const {
  // The mode is read back from the dialog's own style, so no separate copy has to be kept.
  const bool saving = HasFdFlag(wxFD_SAVE);
  return CharString(ChosenDialogPath(ToFilePath(GetPath()), defaultExtension_.str(), saving).string());
}

CharString XCFileDialog::ChosenFileName() const {
  // Derived from ChosenPath rather than the dialog's own file name, so that both agree on an added
  // extension.
  return CharString(std::filesystem::path(ChosenPath().str()).filename().string());
}

XCFileOpenDialog::XCFileOpenDialog(const CharString& folder, const CharString& defaultExtension,
                                   const CharString& fileName, long flags, const CharString& filter,
                                   wxWindow* parent)
    : XCFileDialog(wxFD_OPEN, folder, defaultExtension, fileName, flags, filter, parent) {}

XCFileSaveDialog::XCFileSaveDialog(const CharString& folder, const CharString& defaultExtension,
                                   const CharString& fileName, long flags, const CharString& filter,
                                   wxWindow* parent)
    : XCFileDialog(wxFD_SAVE, folder, defaultExtension, fileName, flags, filter, parent) {}
