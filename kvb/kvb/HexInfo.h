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
  // Shows the current texts again.
  void Redraw();
  // Where the frame places the panel: 0 left, 1 right, 2 top, 3 bottom, 4 undocked.
  int Position() const { return position_; }
  void SetPosition(int position) { position_ = position; }
  // Rows selected in the unit list; none until the list exists.
  int SelectedCount() const { return 0; }

private:
  const Control& game_;
  wxStaticText* text_;
  int shownX_ = -1;
  int shownY_ = -1;
  int position_ = 0;
};
