/*
 * Rounds an icon list's height to whole rows and passes the difference on to its dialog.
 */
#include "kvb/kvb/widgets/WholeRowsFit.h"

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/kvb/widgets/IconRowLayout.h"

void FitToWholeRows(wxWindow& dialog, IconList& list) {
  const wxRect bounds = list.GetRect();
  const int frame = bounds.height - list.GetClientSize().y;
  const int change = WholeRowsHeight(bounds.height, frame, list.RowHeight(), kOpeningRows) - bounds.height;
  if (change == 0) return;
  for (wxWindow* control : dialog.GetChildren()) {
    const wxPoint place = control->GetPosition();
    // The bounds are those from before the change; a control beside the list starts above their
    // bottom edge and stays put.
    if (control != &list && place.y >= bounds.GetBottom()) control->Move(place + wxPoint(0, change));
  }
  list.SetSize(bounds.x, bounds.y, bounds.width, bounds.height + change);
  dialog.SetClientSize(dialog.GetClientSize() + wxSize(0, change));
}
