#pragma once

#include "common/xmfc/CSmartDialog.h"

class wxListBox;

// A resizable dialog around one list box (control 101) under a heading, with OK, an
// optional Cancel and Help (in "user.pdf") along the bottom. Each showing fills the list
// afresh: the dialogs are made once and shown again and again. The toolkit's list cuts a
// line at its edge, so the dialog opens wide enough for its longest line, as far as the
// screen allows, whatever width it was left at.
class ListDialog : public CSmartDialog {
public:
  static constexpr int kListId = 101;

  struct Template {
    const char* name;
    const char* caption;
    const char* heading;  // none when empty
    const char* help;     // the manual's destination
    float placement;      // both fractions of the first place
    bool withCancel;
  };

  ListDialog(wxWindow* parent, const Template& layout);

  bool Show(bool show = true) override;

  wxListBox& List() const { return *list_; }
  // The list's selected row; -1 when none.
  int SelectedRow() const;
  // Lists afresh between showings, when what the rows name has gone.
  void Refill() { Fill(); }

protected:
  void OnInitDialog() override;
  virtual void Fill() = 0;

private:
  void WidenToLongestLine();

  wxListBox* list_;
};
