#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include "common/xmfc/CSmartDialog.h"

// A resizable dialog remembered as "TESTDIALOG": a list that fills it and an OK button
// in its bottom-right corner, both following the dialog when it is resized.
class PlacedDialog : public CSmartDialog {
public:
  static constexpr int kListId = 1001;

  explicit PlacedDialog(wxWindow* parent, const std::string& name = "TESTDIALOG", float vertical = 0.25f,
                        float horizontal = 0.75f)
      : CSmartDialog(name, parent, vertical, horizontal, kRememberPosition | kRememberSize, "Remembered",
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    SetClientSize(300, 200);
    new wxListBox(this, kListId, wxPoint(10, 10), wxSize(280, 140));
    new wxButton(this, wxID_OK, "OK", wxPoint(210, 160), wxSize(80, 30));
  }

protected:
  void OnInitDialog() override {
    CSmartDialog::OnInitDialog();
    const LayoutEntry entries[] = {
        {kListId, kAnchorLeft | kAnchorTop, kGrowsHorizontally | kGrowsVertically},
        {wxID_OK, kAnchorRight | kAnchorBottom, 0},
    };
    AddLayoutControls(entries, 0);
  }
};
