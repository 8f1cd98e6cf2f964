#include "common/xmfc/XCFileDialog.h"

#include <filesystem>

#include "common/xmfc/WxText.h"

namespace {

FileDialogStart StartOf(const CharString& folder, const CharString& fileName) {
  return InitialDialogPath(std::filesystem::current_path(), folder.str(), fileName.str());
}

wxString WildcardOf(const CharString& filter) {
  const std::string wildcard = WildcardFromFilter(filter.str());
  return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : FromAnsi(wildcard);
}

}  // namespace

XCFileDialog::XCFileDialog(long mode, const CharString& folder, const CharString& defaultExtension,
                           const CharString& fileName, long flags, const CharString& filter, wxWindow* parent)
    : XCFileDialog(mode, StartOf(folder, fileName), defaultExtension, flags, filter, parent) {}

XCFileDialog::XCFileDialog(long mode, const FileDialogStart& start, const CharString& defaultExtension, long flags,
                           const CharString& filter, wxWindow* parent)
    : wxFileDialog(parent, wxFileSelectorPromptStr, FromFilePath(start.folder.string()),
                   FromFilePath(start.fileName), WildcardOf(filter), mode | flags),
      defaultExtension_(defaultExtension) {}

int XCFileDialog::ShowModal() {
  if (GetParent()) CentreOnParent();
  return wxFileDialog::ShowModal();
}

CharString XCFileDialog::ChosenPath() const {
  const bool saving = HasFdFlag(wxFD_SAVE);
  return CharString(ChosenDialogPath(ToFilePath(GetPath()), defaultExtension_.str(), saving).string());
}

CharString XCFileDialog::ChosenFileName() const {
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
