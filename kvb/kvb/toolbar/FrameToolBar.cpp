/*
 * Puts a bar window at the top of the frame and, when the shape has buttons and its strip loads, a
 * child window with the button rows inside it. The constructor chooses the shape and fills the
 * buttons but breaks no rows; Wrap has to follow, and again whenever the client width changes.
 * Without buttons the bar still exists, so code that uses its window or bottom edge needs no
 * special case.
 */
#include "kvb/kvb/toolbar/FrameToolBar.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/xmfc/WxText.h"
#include "common/xmfc/XCDrawnToolBar.h"
#include "kvb/kvb/display/CommandHelp.h"

namespace {

// The strip as PNG, else as BMP; an invalid bitmap when neither can be read.
wxBitmap LoadStrip(int strip) {
  const std::string name = ToolBarStripName(strip);
  for (const char* extension : {".png", ".bmp"}) {
    const std::optional<std::string> file = LocateFile(name + extension);
    // A file that is missing, or found but not readable, moves on to the next extension; the error
    // is logged only after both have failed.
    if (!file) continue;
    wxImage image;
    if (image.LoadFile(*file)) return wxBitmap(image);
  }
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileNotFound, FWN_HERE,
      "toolbar picture %s.png cannot be read", name.c_str());
  return {};
}

// The button rows' window as the wrapping sees it.
class DrawnRows : public WrappableBar {
public:
  // Holds only a reference, so it must not outlive the button window; Wrap makes one for each
  // call.
  explicit DrawnRows(XCDrawnToolBar& bar) : bar_(bar) {}
  int EntryCount() const override { return bar_.EntryCount(); }
  // Separators are the entries with id 0.
  bool IsSeparator(int index) const override { return bar_.EntryId(index) == 0; }
  EntrySpan Span(int index) const override {
    const wxRect rect = bar_.ItemRect(index);
    return {rect.x, rect.x + rect.width};
  }
  void SetSeparatorWidth(int width) override { bar_.SetSeparatorWidth(width); }
  void SetWrapAfter(int index, bool wrap) override { bar_.SetWrapAfter(index, wrap); }

private:
  XCDrawnToolBar& bar_;
};

// A button tells the help of its command.
XCDrawnToolBar::ButtonHelp HelpOfButton(int id) {
  const std::optional<CommandHelp> help = FindCommandHelp(id);
  if (!help) return {};
  return {FromAnsi(help->prompt), FromAnsi(help->tip)};
}

// A thin line at the bar's bottom edge sets it off from the map.
void PaintBottomBorder(wxWindow& bar) {
  wxPaintDC dc(&bar);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  const wxSize size = bar.GetClientSize();
  dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
}

}  // namespace

// The bar's height comes from shape_, so shape_ has to stay declared ahead of bar_ in the class.
FrameToolBar::FrameToolBar(wxWindow& frame, int type, int category)
    : shape_(ToolBarFor(type, category)),
      bar_(new wxWindow(&frame, wxID_ANY, wxPoint(0, 0), wxSize(frame.GetClientSize().x, shape_.buttonHeight))) {
  bar_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  bar_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintBottomBorder(*bar_); });
  if (shape_.kind == ToolBarKind::Blank) return;
  const wxBitmap strip = LoadStrip(shape_.strip);
  if (!strip.IsOk()) return;
  buttons_ = new XCDrawnToolBar(bar_, wxID_ANY, strip);
  buttons_->SetBackgroundFill(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  buttons_->SetHelpSource(HelpOfButton);
  // If the buttons cannot be set, the bar goes on as an empty one, with buttons_ null as the other
  // methods expect.
  if (!buttons_->SetButtons(shape_.entries)) {
    buttons_->Destroy();
    buttons_ = nullptr;
    return;
  }
  buttons_->Move(0, shape_.rowPadding);
}

FrameToolBar::~FrameToolBar() {
  bar_->Hide();
  wxWindow* bar = bar_;
  // The lambda captures a copy of the window pointer, not this, because the object is gone by the
  // time it runs.
  bar_->GetParent()->CallAfter([bar] { bar->Destroy(); });
}

void FrameToolBar::Wrap(int cx, const ToolBarPlacement& placement) {
  int height = shape_.buttonHeight;
  if (buttons_) {
    DrawnRows rows(*buttons_);
    WrapToolBar(rows, {shape_.kind, shape_.type, shape_.buttonWidth, placement}, cx);
    // The best size is asked for after the wrapping, since the line breaks decide the height.
    const wxSize best = buttons_->GetBestSize();
    buttons_->SetSize(0, shape_.rowPadding, cx, best.y);
    height = best.y + 2 * shape_.rowPadding;
  }
  bar_->SetSize(0, 0, cx, height);
  bar_->Refresh();
}

int FrameToolBar::Bottom() const { return bar_->GetRect().GetBottom() + 1; }

void FrameToolBar::ReplaceButtonId(int oldId, int newId) {
  if (!buttons_) return;
  for (int i = 0; i < buttons_->EntryCount(); ++i) {
    // The search does not stop at the first hit: a wide button is several entries with the same
    // id, and all of them must change.
    if (buttons_->EntryId(i) == oldId) buttons_->SetEntryId(i, newId);
  }
}
