/*
 * Places a list above three buttons and describes how the same controls follow a resize.
 * LayOutListAndButtons makes the buttons; ListAndButtonsLayout names them by id, so both need the
 * same middleId, and listId must be the id the list was made with.
 */
#include "kvb/kvb/dialogs/ListDialogLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/kvb/widgets/WholeRowsFit.h"

namespace {

// Pixels, unlike the client size, which arrives in dialog units.
constexpr int kListLayoutMargin = 8;
constexpr int kListLayoutButtonWidth = 80;
constexpr int kListLayoutButtonHeight = 30;

}  // namespace

wxButton* LayOutListAndButtons(wxDialog& dialog, IconList& list, wxSize clientDialogUnits, int middleId,
                               const wxString& middleLabel) {
  const wxSize client = dialog.ConvertDialogToPixels(clientDialogUnits);
  dialog.SetClientSize(client);
  // A client area 200 pixels high puts the buttons at 162 and makes the list 146 high, so it ends
  // at 154, one margin above them.
  const int buttonTop = client.y - kListLayoutMargin - kListLayoutButtonHeight;
  list.SetSize(kListLayoutMargin, kListLayoutMargin, client.x - 2 * kListLayoutMargin,
               buttonTop - 2 * kListLayoutMargin);
  const wxSize button(kListLayoutButtonWidth, kListLayoutButtonHeight);
  const int middle = (client.x - kListLayoutButtonWidth) / 2;
  auto* ok = new wxButton(&dialog, wxID_OK, "OK", wxPoint(kListLayoutMargin, buttonTop), button);
  new wxButton(&dialog, middleId, middleLabel, wxPoint(middle, buttonTop), button);
  new wxButton(&dialog, kListDialogHelpId, "Help",
               wxPoint(client.x - kListLayoutMargin - kListLayoutButtonWidth, buttonTop), button);
  FitToWholeRows(dialog, list);
  return ok;
}

std::array<LayoutEntry, 4> ListAndButtonsLayout(int listId, int middleId) {
  return {{{listId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
           {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
           {middleId, kAnchorBottom, 0},
           {kListDialogHelpId, kAnchorBottom | kAnchorRight, 0}}};
}
