/*
 * Draws a row or rows of buttons from a picture strip and turns mouse input into tool commands.
 * SetButtons builds the entries and LayOut gives them the rectangles that painting, hit testing
 * and the best size all read. A press sets the held entry and captures the mouse, motion tracks
 * whether the pointer is still on it, and the release sends the command. The held and hovered
 * entries are kept as indexes, so both have to be reset before the entries are replaced.
 */
#include "common/xmfc/XCDrawnToolBar.h"

#include <algorithm>
#include <array>

#include <wx/dcbuffer.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

// Replaces each of the map's colours by its system colour, in one pass so that a
// replaced pixel is never replaced again.
wxBitmap MapColours(const wxBitmap& strip, const XCDrawnToolBar::ColourMap& colours) {
  wxImage image = strip.ConvertToImage();
  // Colours are paired by position in the two arrays, so both must keep the same order.
  const std::array<wxColour, 3> from = {colours.face, colours.highlight, colours.shadow};
  const std::array<wxColour, 3> to = {wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT),
                                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)};
  unsigned char* pixel = image.GetData();
  const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < pixels; ++i, pixel += 3) {
    for (std::size_t k = 0; k < from.size(); ++k) {
      if (pixel[0] == from[k].Red() && pixel[1] == from[k].Green() && pixel[2] == from[k].Blue()) {
        pixel[0] = to[k].Red();
        pixel[1] = to[k].Green();
        pixel[2] = to[k].Blue();
        break;
      }
    }
  }
  return wxBitmap(image);
}

}  // namespace

XCDrawnToolBar::XCDrawnToolBar(wxWindow* parent, wxWindowID id, const wxBitmap& strip,
                               const std::optional<ColourMap>& colours)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      strip_(colours && strip.IsOk() ? MapColours(strip, *colours) : strip) {
  // The strip stays selected for the bar's whole life, and OnPaint blits straight from this
  // context.
  if (strip_.IsOk()) stripContext_->SelectObject(strip_);
  // The buffered paint DC in OnPaint needs this style; it also stops the toolkit from erasing the
  // background first, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &XCDrawnToolBar::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &XCDrawnToolBar::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &XCDrawnToolBar::OnLeftUp, this);
  Bind(wxEVT_MOTION, &XCDrawnToolBar::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &XCDrawnToolBar::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &XCDrawnToolBar::OnCaptureLost, this);
}

bool XCDrawnToolBar::SetButtons(std::span<const int> ids) {
  const auto buttons = std::count_if(ids.begin(), ids.end(), [](int id) { return id != 0; });
  if (buttons == 0 || !strip_.IsOk()) return false;
  // Both calls must come before the entries are cleared: Release still reads the held entry's
  // rectangle, and an old index could point past the new list.
  Release();
  Hover(-1);
  entries_.clear();
  int image = 0;
  // Only buttons use up a column of the strip: ids 10, 0, 11 get images 0, -1, 1. With a strip of
  // 64 by 32 the two buttons then have cells of 32 by 16.
  for (const int id : ids) entries_.push_back(Entry{.id = id, .image = id == 0 ? -1 : image++});
  cell_ = wxSize(strip_.GetWidth() / static_cast<int>(buttons), strip_.GetHeight() / 2);
  LayOut();
  return true;
}

void XCDrawnToolBar::SetEntryId(int index, int id) {
  Entry& entry = entries_.at(index);
  // A separator has no picture and a button has one, so neither may turn into the other here; such
  // a call is ignored.
  if (entry.id != 0 && id != 0) entry.id = id;
}

void XCDrawnToolBar::SetWrapAfter(int index, bool wrap) {
  entries_.at(index).wrapAfter = wrap;
  LayOut();
}

void XCDrawnToolBar::SetSeparatorWidth(int width) {
  separatorWidth_ = width;
  LayOut();
}

void XCDrawnToolBar::SetBackgroundFill(const std::optional<wxColour>& colour) {
  fill_ = colour;
  Refresh(false);
}

void XCDrawnToolBar::UpdateWindowUI(long flags) {
  wxWindow::UpdateWindowUI(flags);
  bool changed = false;
  for (Entry& entry : entries_) {
    if (entry.id == 0) continue;
    wxUpdateUIEvent event(entry.id);
    event.SetEventObject(this);
    // When no handler takes the event, the button keeps its state. A handler that sets only one of
    // the two states leaves the other as it was.
    if (!GetEventHandler()->ProcessEvent(event)) continue;
    if (event.GetSetEnabled() && event.GetEnabled() != entry.enabled) {
      entry.enabled = event.GetEnabled();
      changed = true;
    }
    if (event.GetSetChecked() && event.GetChecked() != entry.checked) {
      entry.checked = event.GetChecked();
      changed = true;
    }
  }
  // One repaint covers all changes, and none happens when the handlers confirm what is already
  // shown.
  if (changed) Refresh(false);
}

wxSize XCDrawnToolBar::DoGetBestClientSize() const {
  wxSize size(1, 1);
  for (const Entry& entry : entries_) {
    // GetRight and GetBottom are the last pixels inside the rectangle, so one is added to get a
    // size.
    size.x = std::max(size.x, entry.rect.GetRight() + 1);
    size.y = std::max(size.y, entry.rect.GetBottom() + 1);
  }
  return size;
}

// Entries run left to right in rows of one cell's height; a wrap starts the next row.
void XCDrawnToolBar::LayOut() {
  wxPoint at(0, 0);
  for (Entry& entry : entries_) {
    // With cells 32 wide and the default separator of 8, a button, a separator and a button start
    // at x 0, 32 and 40.
    entry.rect = wxRect(at, wxSize(entry.id == 0 ? separatorWidth_ : cell_.x, cell_.y));
    at.x += entry.rect.width;
    if (entry.wrapAfter) at = wxPoint(0, at.y + cell_.y);
  }
  // Drops the cached best size, so that the next query measures the new rectangles.
  InvalidateBestSize();
  Refresh(false);
}

int XCDrawnToolBar::EntryAt(const wxPoint& point) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != 0 && entries_[i].rect.Contains(point)) return static_cast<int>(i);
  }
  return -1;
}

bool XCDrawnToolBar::ShowsPressed(int index) const {
  // A checked button shows the lower row even at rest; a held one only while the pointer is over
  // it, as letting go elsewhere sends nothing.
  return entries_[index].checked || (index == held_ && pointerOnHeld_);
}

void XCDrawnToolBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(fill_.value_or(GetBackgroundColour())));
  dc.Clear();
  for (int i = 0; i < EntryCount(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.image < 0) continue;
    // For image 1 and cells of 32 by 16, the source starts at x 32, and at y 16 when pressed or 0
    // at rest.
    dc.Blit(entry.rect.x, entry.rect.y, cell_.x, cell_.y, &stripContext_.Dc(), cell_.x * entry.image,
            ShowsPressed(i) ? cell_.y : 0);
  }
}

void XCDrawnToolBar::OnLeftDown(wxMouseEvent& event) {
  const int index = EntryAt(event.GetPosition());
  if (index < 0 || !entries_[index].enabled) return;
  held_ = index;
  pointerOnHeld_ = true;
  // With the capture, motion and the release still arrive when the pointer has left the bar.
  if (!HasCapture()) CaptureMouse();
  RefreshRect(entries_[index].rect, false);
}

void XCDrawnToolBar::OnMotion(wxMouseEvent& event) {
  Hover(EntryAt(event.GetPosition()));
  if (held_ < 0) return;
  const bool on = entries_[held_].rect.Contains(event.GetPosition());
  // Repaints only when the pointer crosses the held button's border, not on each motion event.
  if (on == pointerOnHeld_) return;
  pointerOnHeld_ = on;
  RefreshRect(entries_[held_].rect, false);
}

void XCDrawnToolBar::OnLeave(wxMouseEvent& event) {
  event.Skip();
  Hover(-1);
}

void XCDrawnToolBar::Hover(int index) {
  // Motion events repeat over the same button; stopping here keeps the help source from being
  // asked again.
  if (index == hovered_) return;
  hovered_ = index;
  const ButtonHelp help = index >= 0 && helpSource_ ? helpSource_(entries_[index].id) : ButtonHelp{};
  if (help.tip.empty()) {
    UnsetToolTip();
  } else {
    SetToolTip(help.tip);
  }
  auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
  if (!frame) return;
  // The frame puts back the status text the first prompt covered when the last one goes.
  if (!help.prompt.empty()) {
    frame->DoGiveHelp(help.prompt, true);
    promptShown_ = true;
  } else if (promptShown_) {
    frame->DoGiveHelp(wxString(), false);
    promptShown_ = false;
  }
}

void XCDrawnToolBar::OnLeftUp(wxMouseEvent& event) {
  if (held_ < 0) return;
  const int index = held_;
  const bool clicked = entries_[index].rect.Contains(event.GetPosition());
  // Release resets the held index, hence the copy above. The mouse is freed before the command
  // goes out, so that its handler can open a dialog or take the capture.
  Release();
  if (!clicked) return;
  wxCommandEvent command(wxEVT_TOOL, entries_[index].id);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

void XCDrawnToolBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
  Release();
}

// Ends a press without sending a command. It also runs when nothing is held or the capture is
// already lost, so both are tested first.
void XCDrawnToolBar::Release() {
  if (held_ >= 0) RefreshRect(entries_[held_].rect, false);
  held_ = -1;
  pointerOnHeld_ = false;
  if (HasCapture()) ReleaseMouse();
}
