#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/vlbox.h>

class PlayerRoster;

// The players of one side in list order: each line shows the player's number icon, then its
// name, bold for the side's Commander (the first line), red once the player has ended the
// phase, else black.
class PlayerList : public wxVListBox {
public:
  static constexpr int kLineHeight = 14;
  // The name starts this far right of the icon's left edge.
  static constexpr int kNameOffset = 20;

  PlayerList(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, const PlayerRoster& players,
             int side);

  // The lines follow the side's list again.
  void Reload();
  int Side() const { return side_; }

protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t line) const override;
  wxCoord OnMeasureItem(size_t line) const override;

private:
  const PlayerRoster& players_;
  int side_;
  wxFont normalFont_;
  wxFont boldFont_;
  wxBitmap icons_;
};
