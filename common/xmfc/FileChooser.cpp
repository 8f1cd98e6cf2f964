/*
 * Asks for a file through whichever chooser sits in one process-wide slot, with the toolkit's
 * dialogs as the default. An installed chooser takes the place of the dialogs for later calls to
 * CurrentFileChooser.
 */
#include "common/xmfc/FileChooser.h"

#include <memory>

#include "common/xmfc/XCData.h"
#include "common/xmfc/XCFileDialog.h"
#include "common/xmfc/ServiceSlot.h"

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
    // Any result but OK counts as cancelled; the path is read while the dialog still exists.
    if (dialog->ShowModal() != wxID_OK) return std::nullopt;
    return dialog->ChosenPath();
  }
};

ServiceSlot<FileChooser>& FileSlot() {
  // Constructed before the slot that refers to it, and therefore destroyed after it.
  static DialogFileChooser dialogs;
  static ServiceSlot<FileChooser> slot(dialogs);
  return slot;
}

}  // namespace

FileChooser& CurrentFileChooser() {
  return FileSlot().Current();
}

FileChooser* InstallFileChooser(FileChooser* chooser) {
  return FileSlot().Install(chooser);
}
