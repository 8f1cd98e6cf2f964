/*
 * Shows the current phase as a small borderless box with the turn numbers painted over its
 * picture. The picture is loaded once in the constructor, and each paint copies the cell for the
 * game's current state. Keys, a left click, the close event and the timer all end the box through
 * Finish; a right click may instead switch the timed closing off.
 */
#include "kvb/kvb/phase/PhaseDialog.h"

#include <string>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/StartupValues.h"
#include "common/xmfc/KeyboardOnShow.h"
#include "kvb/kvb/phase/PhaseBoxLayout.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

// "Screens/phasebox.png", else the BMP file; no picture when neither loads.
wxBitmap LoadPhasePicture() {
  // wxImage reads a PNG only with its handler registered; the test avoids adding a second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::string stem = std::string(screensFolder.c_str()) + "/phasebox";
  const std::string file = FileExists(stem + ".png") ? stem + ".png" : stem + ".bmp";
  // Silences the library's log messages until the function returns, so a picture that fails to
  // load raises no error box.
  const wxLogNull quiet;
  wxImage image;
  const std::optional<std::string> found = LocateFile(file);
  if (!found || !image.LoadFile(*found, wxBITMAP_TYPE_ANY)) return wxBitmap();
  return wxBitmap(image);
}

}  // namespace

PhaseDialog::PhaseDialog(wxWindow* parent, const Control& game)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kPhaseBoxWidth, kPhaseBoxHeight),
               wxBORDER_NONE),
      game_(game), picture_(LoadPhasePicture()),
      font_(wxFontInfo(14).FaceName("MS Sans Serif")),
      timer_(this, kAutoCloseTimer) {
  // Tells the library not to erase the background itself; OnPaint therefore has to clear the whole
  // box.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_INIT_DIALOG, &PhaseDialog::OnInitDialog, this);
  Bind(wxEVT_PAINT, &PhaseDialog::OnPaint, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Finish(wxID_OK); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Finish(wxID_OK); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { OnRightClick(); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { Finish(event.GetKeyCode() == WXK_ESCAPE ? wxID_CANCEL : wxID_OK); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(wxID_CANCEL); });
  TakeKeyboardWhenShown(*this);  // any key closes the box
}

PhaseDialog::~PhaseDialog() { timer_.Stop(); }

void PhaseDialog::Finish(int returnCode) {
  // Stopped first, so the timer cannot fire for a box that is already closing. EndModal is valid
  // only for a modal dialog, hence the test.
  timer_.Stop();
  if (IsModal()) EndModal(returnCode);
}

void PhaseDialog::OnInitDialog(wxInitDialogEvent&) {
  const wxRect screen = wxDisplay(this).GetGeometry();
  // The screen's own origin is added for displays that do not start at 0: one at x 1920 and 1920
  // wide puts the box at 1920 + 827 = 2747.
  SetSize(screen.x + (screen.width - kPhaseBoxWidth) / 2, screen.y + (screen.height - kPhaseBoxHeight) / 2,
          kPhaseBoxWidth, kPhaseBoxHeight);
  if (autoClose_) timer_.StartOnce(kAutoCloseMs);
}

void PhaseDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  const TurnState& turn = game_.turnState;
  if (HasPicture()) {
    const PhaseBoxCell cell = PhaseBoxCellOf(turn.phase, turn.side, game_.ruleFlags);
    const wxRect source(cell.SourceX(), cell.SourceY(), kPhaseBoxWidth, kPhaseBoxHeight);
    // GetSubBitmap needs a rectangle inside the bitmap. With a smaller sheet the box stays black,
    // but the numbers are still drawn.
    if (wxRect(0, 0, picture_.GetWidth(), picture_.GetHeight()).Contains(source)) {
      dc.DrawBitmap(picture_.GetSubBitmap(source), 0, 0);
    }
  }
  dc.SetFont(font_);
  dc.SetTextForeground(wxColour(kPhaseBoxTextRed, kPhaseBoxTextGreen, kPhaseBoxTextBlue));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const auto centred = [&dc](int number, int centreX) {
    const wxString text = wxString::Format("%d", number);
    // Text 20 pixels wide around centre 44 starts at 34.
    dc.DrawText(text, centreX - dc.GetTextExtent(text).x / 2, kPhaseBoxNumbersY);
  };
  centred(turn.turn, kPhaseBoxTurnX);
  centred(turn.lastTurn, kPhaseBoxLastTurnX);
}

// The first right click on a box that closes by itself keeps it open; one on a box that
// stays open makes every box from now on close by itself, this one at once.
void PhaseDialog::OnRightClick() {
  if (autoClose_) timer_.Stop();
  autoClose_ = !autoClose_;
  if (autoClose_) Finish(wxID_OK);
}
