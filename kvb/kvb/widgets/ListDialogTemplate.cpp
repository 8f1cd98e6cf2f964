/*
 * Places the controls of the list dialogs and prepares their list boxes. LayOutListDialog
 * calculates in dialog units, converts at each placement and creates the headings and buttons,
 * while the lists come ready made. The layout functions then tell CSmartDialog, by the same
 * control ids, how those controls follow a resize. ListWidthFor measures the rows in the list's
 * current font, so it belongs after the filling.
 */
#include "kvb/kvb/widgets/ListDialogTemplate.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/CSmartDialog.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/info/PlaceLines.h"

namespace {

constexpr int kTemplateMargin = 7;
constexpr int kHeadingHeight = 10;
constexpr int kTemplateButtonWidth = 50;
constexpr int kTemplateButtonHeight = 14;

}  // namespace

void LayOutListDialog(wxDialog& dialog, wxSize clientDialogUnits, std::span<const ListSection> sections,
                      std::span<const DialogButton> buttons) {
  dialog.SetClientSize(dialog.ConvertDialogToPixels(clientDialogUnits));
  const int count = static_cast<int>(sections.size());
  const int width = clientDialogUnits.x - 2 * kTemplateMargin;
  const int buttonsTop = clientDialogUnits.y - kTemplateMargin - kTemplateButtonHeight;
  // Every section has a margin above it and the last one another below. One section in a height of
  // 190 has its buttons at 169 and gets 169 - 14 = 155; two in 240 get (219 - 21) / 2 = 99 each.
  // Without sections the division is skipped.
  const int sectionHeight = count > 0 ? (buttonsTop - kTemplateMargin * (count + 1)) / count : 0;
  int top = kTemplateMargin;
  for (const ListSection& section : sections) {
    int listTop = top;
    if (!section.heading.empty()) {
      // The dialog owns its child windows and destroys them, so the pointer need not be kept.
      new wxStaticText(&dialog, section.headingId, FromAnsi(section.heading),
                       dialog.ConvertDialogToPixels(wxPoint(kTemplateMargin, listTop)),
                       dialog.ConvertDialogToPixels(wxSize(width, kHeadingHeight)));
      listTop += kHeadingHeight + 2;
    }
    // The list takes what the heading left of the section: 155 - 12 = 143 under a heading, the
    // whole 155 without one.
    section.list->SetSize(wxRect(dialog.ConvertDialogToPixels(wxPoint(kTemplateMargin, listTop)),
                                 dialog.ConvertDialogToPixels(wxSize(width, top + sectionHeight - listTop))));
    top += sectionHeight + kTemplateMargin;
  }
  // Only the gaps between buttons count, hence one margin less: three buttons take 3 * 57 - 7 =
  // 164, and in a width of 230 the first starts at 33.
  const int rowWidth = static_cast<int>(buttons.size()) * (kTemplateButtonWidth + kTemplateMargin) - kTemplateMargin;
  int buttonLeft = (clientDialogUnits.x - rowWidth) / 2;
  for (const DialogButton& button : buttons) {
    new wxButton(&dialog, button.id, button.label, dialog.ConvertDialogToPixels(wxPoint(buttonLeft, buttonsTop)),
                 dialog.ConvertDialogToPixels(wxSize(kTemplateButtonWidth, kTemplateButtonHeight)));
    buttonLeft += kTemplateButtonWidth + kTemplateMargin;
  }
}

int ListWidthFor(const wxListBox& list) {
  // The rows' own margins and the vertical scroll bar beside them.
  constexpr int kRowMargins = 16;
  int widest = 0;
  for (unsigned row = 0; row < list.GetCount(); ++row) {
    widest = std::max(widest, list.GetTextExtent(list.GetString(row)).x);
  }
  // The scroll bar's width is added whether or not the bar is showing, and an empty list still
  // asks for both extras.
  return widest + kRowMargins + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
}

void FillTabbedList(wxListBox& list, std::span<const std::string> lines, int tabWidth) {
  list.SetFont(wxFontInfo(list.GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
  list.Clear();
  // Tabs are widened while a character is still one byte, before the conversion to the toolkit's
  // text.
  for (const std::string& line : lines) list.Append(FromAnsi(ExpandTabs(line, tabWidth)));
}

void AddListLayout(CSmartDialog& dialog, int listId) {
  const LayoutEntry entries[] = {{listId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_CANCEL, kAnchorBottom, 0},
                                 {wxID_HELP, kAnchorBottom | kAnchorRight, 0}};
  dialog.AddLayoutControls(entries, 0);
}

void AddTwoListLayout(CSmartDialog& dialog, int firstList, int firstHeading, int secondList, int secondHeading) {
  const LayoutEntry entries[] = {{firstHeading, kAnchorTop | kAnchorLeft, 0},
                                 {firstList, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {secondHeading, kAnchorLeft, 0},
                                 {secondList, kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_HELP, kAnchorBottom | kAnchorRight, 0}};
  dialog.AddLayoutControls(entries, kShareVertically);
}

void BindHelpButton(wxDialog& dialog, const std::string& destination) {
  // The handler keeps its own copy of the destination, for it runs long after the argument is
  // gone.
  dialog.Bind(wxEVT_BUTTON, [destination](wxCommandEvent&) { OpenHelpPdf("user.pdf", destination); }, wxID_HELP);
}
