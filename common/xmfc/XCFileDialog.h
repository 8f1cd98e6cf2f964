#pragma once

#include <wx/filedlg.h>

#include "common/addons/CharString.h"
#include "common/xmfc/FileDialogPaths.h"

// The document frame's Open and Save dialogs: centred on their parent, opening in the
// given folder under the current one with the proposed file name, the filter's pairs
// as the file types, and, when saving, the default extension added to a chosen name
// without one.
class XCFileDialog : public wxFileDialog {
public:
  int ShowModal() override;
  // The chosen file's full path; when saving, with the default extension when the name
  // had none.
  CharString ChosenPath() const;
  // The chosen file's name without its folder.
  CharString ChosenFileName() const;

protected:
  XCFileDialog(long mode, const CharString& folder, const CharString& defaultExtension, const CharString& fileName,
               long flags, const CharString& filter, wxWindow* parent);

private:
  XCFileDialog(long mode, const FileDialogStart& start, const CharString& defaultExtension, long flags,
               const CharString& filter, wxWindow* parent);

  CharString defaultExtension_;
};

class XCFileOpenDialog : public XCFileDialog {
public:
  XCFileOpenDialog(const CharString& folder, const CharString& defaultExtension, const CharString& fileName,
                   long flags, const CharString& filter, wxWindow* parent);
};

class XCFileSaveDialog : public XCFileDialog {
public:
  XCFileSaveDialog(const CharString& folder, const CharString& defaultExtension, const CharString& fileName,
                   long flags, const CharString& filter, wxWindow* parent);
};
