/*
 * Shows the parameter report in a dialog that starts hidden and is filled on request. The
 * constructor places the controls by hand for one client size, OnInitDialog() sets the font and
 * the rules for resizing, and ShowReport() gathers the game's data and replaces the whole text, so
 * nothing of an earlier report remains.
 */
#include "kvb/kvb/reports/ParameterDialog.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/reports/ParameterReport.h"

namespace {

constexpr float kParameterPlacement = 0.5f;
constexpr int kParameterMargin = 8;
constexpr int kParameterButtonWidth = 80;
constexpr int kParameterButtonHeight = 30;
const wxSize kParameterClientSize(660, 420);

// The report lines up its columns with blanks, so the box needs a fixed-pitch face.
wxFont ReportFont() {
  const wxString face = "Consolas";
  wxFontInfo info(9);
  // The family is given first, so that a system without the named face still supplies a
  // fixed-pitch one.
  info.Family(wxFONTFAMILY_TELETYPE);
  if (wxFontEnumerator::IsValidFacename(face)) info.FaceName(face);
  return wxFont(info);
}

}  // namespace

ParameterDialog::ParameterDialog(wxWindow* parent)
    : CSmartDialog("ParameterDialog", parent, kParameterPlacement, kParameterPlacement, kRememberPosition | kRememberSize,
                   "Parameter Data Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetClientSize(kParameterClientSize);
  new wxStaticText(this, wxID_ANY, "Parameter Data", wxPoint(kParameterMargin, kParameterMargin));
  // The layout is worked out from the bottom up: the buttons start at 420 - 8 - 30 = 382, and the
  // box runs from 24 for 382 - 24 - 8 = 350 pixels, which leaves one margin above the buttons.
  const int buttonTop = kParameterClientSize.y - kParameterMargin - kParameterButtonHeight;
  const int textTop = 3 * kParameterMargin;
  // Without wxTE_DONTWRAP a long line would be broken to the box's width and its columns would no
  // longer line up.
  text_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxPoint(kParameterMargin, textTop),
                         wxSize(kParameterClientSize.x - 2 * kParameterMargin, buttonTop - textTop - kParameterMargin),
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxVSCROLL);
  // The buttons stand one margin to each side of the middle at 330: OK from 242 to 322, Help from
  // 338.
  const int middle = kParameterClientSize.x / 2;
  auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(middle - kParameterMargin - kParameterButtonWidth, buttonTop),
                          wxSize(kParameterButtonWidth, kParameterButtonHeight));
  ok->SetDefault();
  new wxButton(this, kHelpId, "Help", wxPoint(middle + kParameterMargin, buttonTop),
               wxSize(kParameterButtonWidth, kParameterButtonHeight));
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_PDT"); }, kHelpId);
  Hide();
}

void ParameterDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  text_->SetFont(ReportFont());
  // The box grows with the dialog; the buttons follow the bottom edge and keep their
  // share of the width.
  const LayoutEntry entries[] = {{kTextId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom, 0},
                                 {kHelpId, kAnchorBottom, 0}};
  AddLayoutControls(entries, 0);
}

void ParameterDialog::ShowReport(const Control& game) {
  WaitCursor wait;
  // The source carries raw pointers to tables the game owns, so it is gathered anew for each
  // report and not kept in the dialog.
  const ParameterReportSource source = ParameterReportSourceOf(game);
  Show();
  Raise();
  text_->SetValue(FromAnsiLines(ParameterReport(source).Text()));
  // The report is read from its start; the box scrolls only once it is laid out.
  CallAfter([this] {
    // The call is queued on the dialog itself, so it is dropped with the dialog's pending events
    // should the dialog be destroyed first.
    text_->SetInsertionPoint(0);
    text_->ShowPosition(0);
  });
}
