/*
 * Builds the modal leader choice and turns its result into command control for one side. The
 * constructor lays out the list, fills it with the side's leaders and then greys the absent ones;
 * PutUnderCommandControl runs the dialog and reads the selection while the dialog still exists.
 */
#include "kvb/kvb/ai/LeaderDialog.h"

#include "common/xmfc/KeyboardOnShow.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/ai/LeaderList.h"
#include "kvb/kvb/ai/LeaderRows.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"
#include "kvb/kvb/widgets/WholeRowsFit.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

const wxSize kLeaderListClientSize(200, 180);

}  // namespace

LeaderDialog::LeaderDialog(const std::string& templateName, wxWindow* parent, const Forces& game, int side)
    : wxDialog(parent, wxID_ANY, "Leader Selection Dialog", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               FromAnsi(templateName)),
      list_(new LeaderList(this, kListId)) {
  const ListSection sections[] = {{list_, wxID_ANY, "Select leaders for manual A/I:"}};
  const DialogButton buttons[] = {{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}, {wxID_HELP, "Help"}};
  LayOutListDialog(*this, kLeaderListClientSize, sections, buttons);
  FitToWholeRows(*this, *list_);
  BindHelpButton(*this, "KV_D_Ldr_Sel");
  for (Item* leader : SideLeaders(game, side)) list_->AddLeader(leader);
  // Comes after the last AddLeader, because each added row starts as not absent and the marking
  // works on the rows present at that moment.
  list_->MarkAbsentLeaders(game);
  SetDefaultItem(FindWindow(wxID_OK));
  CentreOnParent();
  TakeKeyboardWhenShown(*this);
}

LinkedList<const Item*> LeaderDialog::ChosenLeaders() const {
  LinkedList<const Item*> chosen;
  for (const int row : list_->SelectedRows()) chosen.Append(list_->ItemAt(row));
  return chosen;
}

bool PutUnderCommandControl(wxWindow* parent, Control& game, int side) {
  LeaderDialog dialog("LeaderDialog", parent, game, side);
  if (dialog.ShowModal() != wxID_OK) return false;
  // OK with no row selected also gets here, and the side then goes under command control with an
  // empty list of leaders.
  game.SetCommandControl(side, dialog.ChosenLeaders());
  return true;
}
