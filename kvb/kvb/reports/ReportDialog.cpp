#include "kvb/kvb/reports/ReportDialog.h"

#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "common/xmfc/KeyboardOnShow.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/reports/ReportText.h"

namespace {

constexpr float kModalPlacement = 0.5f;
constexpr float kModelessVertical = 0.75f;
constexpr float kModelessHorizontal = 0.25f;
constexpr long kReportStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// One template: its caption, client size, the text box and the buttons as (id, x).
struct ReportTemplate {
  const char* caption;
  wxSize client;
  std::vector<std::pair<wxWindowID, int>> buttons;
};

constexpr int kReportMargin = 8;
constexpr int kReportButtonWidth = 80;
constexpr int kReportButtonHeight = 30;

// Template names compare without case.
bool IsTemplate(const std::string& name, const char* lowerCaseName) { return FromAnsi(name).Lower() == lowerCaseName; }

ReportTemplate TemplateNamed(const std::string& name) {
  if (IsTemplate(name, "commanddialog")) return {"Command Report", {480, 360}, {{wxID_OK, 200}}};
  if (IsTemplate(name, "reportokcanceldialog")) return {"Report", {420, 320}, {{wxID_OK, 120}, {wxID_CANCEL, 220}}};
  return {"Report", {420, 320}, {{wxID_OK, 170}}};
}

// The text box grows with the dialog; the buttons keep to the bottom edge (OK and Cancel
// to the left and right corners).
std::vector<LayoutEntry> LayoutOf(const std::string& name) {
  if (IsTemplate(name, "reportokcanceldialog")) {
    return {{ReportDialog::kTextId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
            {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
            {wxID_CANCEL, kAnchorBottom | kAnchorRight, 0}};
  }
  return {{ReportDialog::kTextId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
          {wxID_OK, kAnchorBottom, 0}};
}

}  // namespace

ReportDialog::ReportDialog(const std::string& templateName, wxWindow* parent, bool modal)
    : CSmartDialog(templateName, parent, modal ? kModalPlacement : kModelessVertical,
                   modal ? kModalPlacement : kModelessHorizontal, kRememberPosition | kRememberSize,
                   TemplateNamed(templateName).caption, kReportStyle),
      templateName_(templateName),
      modal_(modal),
      autoCloseTimer_(this, kAutoCloseTimer) {
  BuildTemplate(templateName);
  // The player reads a modal report and dismisses it with Enter or Escape: the keyboard is
  // on its button, not in the text.
  if (modal) TakeKeyboardWhenShown(*this);
}

ReportDialog::ReportDialog(bool modal)
    : CSmartDialog(modal ? kModalPlacement : kModelessVertical, modal ? kModalPlacement : kModelessHorizontal,
                   kRememberPosition | kRememberSize),
      modal_(modal),
      autoCloseTimer_(this, kAutoCloseTimer) {}

ReportDialog::~ReportDialog() { autoCloseTimer_.Stop(); }

bool ReportDialog::Create(const std::string& templateName, wxWindow* parent) {
  templateName_ = templateName;
  if (!wxDialog::Create(parent, wxID_ANY, TemplateNamed(templateName).caption, wxDefaultPosition, wxDefaultSize,
                        kReportStyle, FromAnsi(templateName))) {
    return false;
  }
  BuildTemplate(templateName);
  return true;
}

void ReportDialog::BuildTemplate(const std::string& templateName) {
  const ReportTemplate layout = TemplateNamed(templateName);
  SetClientSize(layout.client);
  const int buttonTop = layout.client.y - kReportMargin - kReportButtonHeight;
  edit_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxPoint(kReportMargin, kReportMargin),
                         wxSize(layout.client.x - 2 * kReportMargin, buttonTop - 2 * kReportMargin), wxTE_MULTILINE | wxTE_READONLY);
  for (const auto& [id, x] : layout.buttons) {
    new wxButton(this, id, id == wxID_OK ? "OK" : "Cancel", wxPoint(x, buttonTop), wxSize(kReportButtonWidth, kReportButtonHeight));
  }
  Bind(wxEVT_TIMER, &ReportDialog::OnTimer, this, kAutoCloseTimer);
}

wxButton* ReportDialog::OkButton() const { return dynamic_cast<wxButton*>(FindWindow(wxID_OK)); }

void ReportDialog::SetText(const CharString& text, const CharString& title) {
  title_ = title;
  text_ = ReportWindowText(text.c_str());
  // A modeless window not made yet shows the text when it first opens.
  if (modal_ || !edit_) return;
  ShowTextAndTitle();
  // The player reads the report where he is: the keyboard stays with the map.
  if (!IsShown()) ShowWithoutActivating();
}

void ReportDialog::SetAutoClose(bool on, int intervalMilliseconds) {
  autoClose_ = on;
  interval_ = intervalMilliseconds;
}

void ReportDialog::ShowTextAndTitle() {
  if (title_.Length() > 0) SetTitle(FromAnsi(title_.c_str()));
  edit_->SetValue(FromAnsiLines(text_));
}

void ReportDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  ShowTextAndTitle();
  if (autoClose_) {
    autoCloseTimer_.StartOnce(interval_);
    OkButton()->SetLabel("Stop");
  }
  const std::vector<LayoutEntry> entries = LayoutOf(templateName_);
  AddLayoutControls(entries, 0);
}

// While the report would close by itself, the button holds it open instead.
void ReportDialog::OnOK() {
  if (!autoClose_) {
    CSmartDialog::OnOK();
    return;
  }
  autoCloseTimer_.Stop();
  autoClose_ = false;
  OkButton()->SetLabel("OK");
}

void ReportDialog::OnTimer(wxTimerEvent&) {
  autoCloseTimer_.Stop();
  CSmartDialog::OnOK();
}
