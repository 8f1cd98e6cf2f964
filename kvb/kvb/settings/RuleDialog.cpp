/*
 * Keeps a window of check boxes in step with a RuleMarks object that holds the real state. A click
 * or the Default button goes to the marks first, and ShowMarks then copies them back to the boxes,
 * so what a box shows by itself never counts. The constructor has to add the boxes before it shows
 * the marks, because boxes are found by control id among the window's children.
 */
#include "kvb/kvb/settings/RuleDialog.h"

#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "common/addons/HelpManuals.h"
#include "common/addons/OptionalRuleTexts.h"
#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "common/xmfc/WxText.h"

namespace {

// The layout in dialog units: 321 x 273, boxes of 150 x 12 in two columns.
constexpr int kDialogWidth = 321;
constexpr int kDialogHeight = 273;
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 12;
constexpr int kRuleRowHeight = 16;
constexpr int kRuleMargin = 7;
constexpr int kRuleButtonWidth = 50;
constexpr int kRuleButtonHeight = 14;

// A rule without a help entry, or whose entry has no text, gets an empty string instead of an
// error.
wxString TooltipOf(std::uint32_t bit) {
  const auto entry = optionalRulesHelp.find(bit);
  const char* text = entry == optionalRulesHelp.end() ? nullptr : OptionalRuleText(entry->second);
  return text ? FromAnsiLines(text) : wxString();
}

}  // namespace

RuleDialog::RuleDialog(const std::string& templateName, wxWindow* parent, OptionalRules rules, bool locked)
    : wxDialog(parent, wxID_ANY, "Optional Rules Dialog", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               FromAnsi(templateName)),
      marks_(rules, locked) {
  SetClientSize(ConvertDialogToPixels(wxSize(kDialogWidth, kDialogHeight)));
  AddBoxes();
  const int buttonsTop = kDialogHeight - kRuleMargin - kRuleButtonHeight;
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(kRuleButtonWidth, kRuleButtonHeight));
  // Centres the row: three buttons of 50 and two gaps of 7 take 164 of the 321 units, so the first
  // starts at 78 and the next ones at 135 and 192.
  int left = (kDialogWidth - 3 * kRuleButtonWidth - 2 * kRuleMargin) / 2;
  const std::pair<int, const char*> buttons[] = {{wxID_OK, "OK"}, {kDefaultButton, "Default"}, {kHelpButton, "Help"}};
  for (const auto& [id, label] : buttons) {
    new wxButton(this, id, label, ConvertDialogToPixels(wxPoint(left, buttonsTop)), buttonSize);
    left += kRuleButtonWidth + kRuleMargin;
  }
  ShowMarks();
  Bind(wxEVT_CHECKBOX, &RuleDialog::OnBox, this);
  // OK needs no binding here, as wxDialog itself handles a button with wxID_OK.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefault(); }, kDefaultButton);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Opt_Rules"); }, kHelpButton);
  CentreOnParent();
  if (wxCheckBox* first = Box(LeftRuleColumn().front())) first->SetFocus();
}

wxCheckBox* RuleDialog::Box(int control) const { return dynamic_cast<wxCheckBox*>(FindWindow(control)); }

void RuleDialog::AddBoxes() {
  const auto column = [this](std::span<const int> controls, int left) {
    int top = kRuleMargin;
    for (const int control : controls) {
      for (const RuleBox& rule : RuleBoxTable()) {
        if (rule.control != control) continue;
        auto* box = new wxCheckBox(this, control, rule.caption, ConvertDialogToPixels(wxPoint(left, top)),
                                   ConvertDialogToPixels(wxSize(kBoxWidth, kBoxHeight)));
        box->SetToolTip(TooltipOf(BitOf(rule.rule)));
      }
      // The row advances once per listed control, so an id without a table entry would leave a
      // blank row, not shift the boxes below.
      top += kRuleRowHeight;
    }
  };
  column(LeftRuleColumn(), kRuleMargin);
  // The right column starts at 321 - 7 - 150 = 164, which is 7 units past the end of the left one.
  column(RightRuleColumn(), kDialogWidth - kRuleMargin - kBoxWidth);
}

void RuleDialog::ShowMarks() {
  // Relies on each rule of the table standing in one of the two columns. SetValue sends no check
  // box event, so this does not lead back into OnBox.
  for (const RuleBox& rule : RuleBoxTable()) Box(rule.control)->SetValue(marks_.Checked(rule.control));
}

// The box has turned itself over already: the marks decide what every box shows.
void RuleDialog::OnBox(wxCommandEvent& event) {
  const bool changed = marks_.Click(event.GetId());
  // All boxes are rewritten, since one click can clear a second mark and a refused click must be
  // undone on screen.
  ShowMarks();
  if (!changed && marks_.Locked()) ShowMessage(kRulesLockedText, kRulesLockedCaption);
}

void RuleDialog::OnDefault() {
  if (!marks_.Default()) ShowMessage(kRulesLockedText, kRulesLockedCaption);
  ShowMarks();
}
