#pragma once

#include <wx/panel.h>

class Control;
class wxStaticText;

// The hex information panel beside the map. For now it names the current hex and its
// terrain; the unit list and its selection come later.
class HexInfo : public wxPanel {
public:
  HexInfo(wxWindow* parent, const Control& game);

  void SetHex(int x, int y);
  // Rows selected in the unit list; none until the list exists.
  int SelectedCount() const { return 0; }

private:
  const Control& game_;
  wxStaticText* text_;
};
