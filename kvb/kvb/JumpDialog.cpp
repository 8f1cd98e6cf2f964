#include "kvb/kvb/JumpDialog.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "common/xmfc/KeyboardOnShow.h"
#include "common/xmfc/XCMemoryDC.h"
#include "kvb/kvb/JumpDialogSize.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/window/JumpMap.h"

namespace {

constexpr float kJumpPlacement = 0.5f;

}  // namespace

JumpDialog::JumpDialog(const std::string& templateName, wxWindow* parent, JumpMap& view)
    : CSmartDialog(templateName, parent, kJumpPlacement, kJumpPlacement, kRememberPosition, "Jump Dialog",
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      view_(view),
      redrawTimer_(this, kRedrawTimer) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &JumpDialog::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &JumpDialog::OnLeftDown, this);
  // The dialog has no Cancel button for wx to press on Escape. Enter, with no place picked,
  // closes it as Escape does: the view stays where it is.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
      OnCancel();
    } else {
      event.Skip();
    }
  });
  TakeKeyboardWhenShown(*this);
  // GTK 3 does not show drawing on a client device context outside painting, so a tick
  // has the window painted again at once.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) {
        Refresh(false);
        Update();
      },
      kRedrawTimer);
}

JumpDialog::~JumpDialog() { redrawTimer_.Stop(); }

// The window takes the map's proportions before it is placed.
void JumpDialog::OnInitDialog() {
  const HexGrid* map = view_.Map();
  const JumpDialogSize size = JumpDialogSizeFor(map ? map->Width() : 0, map ? map->Height() : 0);
  SetSize(size.width, size.height);
  CSmartDialog::OnInitDialog();
  // Without a map there is no picture to cover the notice.
  if (!map) new wxStaticText(this, wxID_ANY, "Jump map not available", wxPoint(GetClientSize().x / 2 - 80, GetClientSize().y / 2));
  picture_ = wxBitmap(size.width, size.height, 24);
  redrawTimer_.Start(kRedrawMilliseconds);
}

// The view draws into the off-screen picture at the client size, which is then copied.
void JumpDialog::DrawPicture(wxDC& target) {
  const wxSize client = GetClientSize();
  if (!picture_.IsOk() || client.x <= 0 || client.y <= 0) return;
  XCMemoryDC memory;
  memory->SelectObject(picture_);
  view_.DrawReducedMap(memory.Dc(), client.x, client.y);
  target.Blit(0, 0, client.x, client.y, &memory.Dc(), 0, 0);
  memory.SelectInitialBitmap();
}

void JumpDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawPicture(dc);
}

void JumpDialog::OnLeftDown(wxMouseEvent& event) {
  const wxSize client = GetClientSize();
  picked_ = JumpTarget(event.GetX(), event.GetY(), client.x, client.y, view_.MapPixelWidth(), view_.MapPixelHeight());
  redrawTimer_.Stop();
  OnOK();
}
