#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include "common/xmfc/XCMemoryDC.h"

class wxMouseCaptureLostEvent;

// A toolbar that paints its buttons from one picture strip: a column of cells per
// button, the upper row showing the buttons at rest, the lower row pressed or checked.
// Entries with id 0 are separators. A click sends the button's id as a tool (menu)
// command to the parent, like the menu item of the same id; the frame's update-interface
// handlers for those ids enable, disable and check the buttons. While the pointer rests on
// a button, the bar shows the button's tip and puts its prompt in the frame's status bar.
class XCDrawnToolBar : public wxWindow {
public:
  // Three colours of the strip that are replaced by the system's button face, button
  // highlight and button shadow colours, in that order.
  struct ColourMap {
    wxColour face;
    wxColour highlight;
    wxColour shadow;
  };

  // What a button tells while the pointer rests on it; empty texts tell nothing.
  struct ButtonHelp {
    wxString prompt;  // for the frame's status bar
    wxString tip;     // beside the pointer
  };
  using HelpSource = std::function<ButtonHelp(int id)>;

  static constexpr int kDefaultSeparatorWidth = 8;

  XCDrawnToolBar(wxWindow* parent, wxWindowID id, const wxBitmap& strip,
                 const std::optional<ColourMap>& colours = std::nullopt);

  // Sets the entries and cuts the strip into cells: the width shared among the buttons,
  // half the height. False, changing nothing, when there is no button or no strip.
  bool SetButtons(std::span<const int> ids);

  wxSize CellSize() const { return cell_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  int EntryId(int index) const { return entries_.at(index).id; }
  wxRect ItemRect(int index) const { return entries_.at(index).rect; }
  bool IsButtonEnabled(int index) const { return entries_.at(index).enabled; }
  bool IsButtonChecked(int index) const { return entries_.at(index).checked; }

  // The button sends another command; its picture stays.
  void SetEntryId(int index, int id);
  // A line break after the entry; the bar grows a row of buttons.
  void SetWrapAfter(int index, bool wrap);
  void SetSeparatorWidth(int width);
  // Paint the background in one colour; none leaves the window's own background.
  void SetBackgroundFill(const std::optional<wxColour>& colour);
  // Where the bar finds a button's help, asked when the pointer comes onto the button.
  void SetHelpSource(HelpSource source) { helpSource_ = std::move(source); }

  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

protected:
  wxSize DoGetBestClientSize() const override;

private:
  struct Entry {
    int id;
    int image;  // column of the strip; -1 for a separator
    bool enabled = true;
    bool checked = false;
    bool wrapAfter = false;
    wxRect rect = wxRect();
  };

  void LayOut();
  int EntryAt(const wxPoint& point) const;
  bool ShowsPressed(int index) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  // The pointer is on the entry now (-1: on none): shows its help, takes the last one away.
  void Hover(int index);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void Release();

  wxBitmap strip_;
  XCMemoryDC stripContext_;  // declared after the strip: it lets go of the strip first
  wxSize cell_{1, 1};
  std::vector<Entry> entries_;
  int separatorWidth_ = kDefaultSeparatorWidth;
  std::optional<wxColour> fill_;
  int held_ = -1;  // the entry the mouse went down on
  bool pointerOnHeld_ = false;
  HelpSource helpSource_;
  int hovered_ = -1;
  bool promptShown_ = false;  // a prompt of the bar stands in the frame's status bar
};
