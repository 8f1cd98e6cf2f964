#include "common/xmfc/FileChooser.h"

#include <memory>

#include "common/xmfc/XCData.h"
#include "common/xmfc/XCFileDialog.h"

namespace {

class DialogFileChooser : public FileChooser {
public:
  std::optional<CharString> Choose(wxWindow* parent, FileDialogMode mode, const XCData& data) override {
    std::unique_ptr<XCFileDialog> dialog;
    if (mode == FileDialogMode::Open) {
      dialog = std::make_unique<XCFileOpenDialog>(data.Folder(), data.DefaultExtension(), data.FileName(),
                                                  data.Flags(), data.Filter(), parent);
    } else {
      dialog = std::make_unique<XCFileSaveDialog>(data.Folder(), data.DefaultExtension(), data.FileName(),
                                                  data.Flags(), data.Filter(), parent);
    }
    if (dialog->ShowModal() != wxID_OK) return std::nullopt;
    return dialog->ChosenPath();
  }
};

FileChooser* installedChooser = nullptr;

}  // namespace

FileChooser& CurrentFileChooser() {
  static DialogFileChooser dialogs;
  return installedChooser ? *installedChooser : dialogs;
}

FileChooser* InstallFileChooser(FileChooser* chooser) {
  FileChooser* previous = installedChooser;
  installedChooser = chooser;
  return previous;
}
