#pragma once

#include <string>

#include <wx/dialog.h>

#include "common/addons/LinkedList.h"

class Control;
class Forces;
class Item;
class LeaderList;

// "Leader Selection Dialog": the player picks the side's leaders whose organisations stay
// under the player's orders when the side is put under command control. OK hands the
// selection over; Cancel, Escape and the close box end it without a choice, and the caller
// then leaves the side's control as it was.
class LeaderDialog : public wxDialog {
public:
  static constexpr int kListId = 101;

  LeaderDialog(const std::string& templateName, wxWindow* parent, const Forces& game, int side);

  // The leaders of the selected rows, in row order.
  LinkedList<const Item*> ChosenLeaders() const;
  LeaderList& List() const { return *list_; }

private:
  LeaderList* list_;
};

// Asks for the side's leaders; on OK the side goes under command control with them. False
// when the player cancelled: the side's control stays as it was.
bool PutUnderCommandControl(wxWindow* parent, Control& game, int side);
