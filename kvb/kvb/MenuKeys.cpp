#include "kvb/kvb/MenuKeys.h"

#include <wx/menu.h>

#include "kvb/kvb/MainMenuLayout.h"

namespace {

// Turn "Next" is command 201 or 202 by the optional rules; both answer the key of 201.
int KeyCommandOf(int command) { return command == kCmdNextTurn ? kCmdNextPhase : command; }

const wxAcceleratorEntry* KeyOf(int command, const std::vector<wxAcceleratorEntry>& keys) {
  const int keyCommand = KeyCommandOf(command);
  for (const wxAcceleratorEntry& key : keys) {
    if (key.GetCommand() == keyCommand) return &key;
  }
  return nullptr;
}

// The label with the key of the command after a tab; a key the toolkit cannot show there is
// named in brackets after the text instead. A label that already names its key in brackets,
// as "General Help (F1)", and the label of a command without a key stay as they are.
wxString LabelWithKey(const wxString& label, int command, const std::vector<wxAcceleratorEntry>& keys) {
  const wxAcceleratorEntry* key = KeyOf(command, keys);
  if (key == nullptr || label.Contains('\t')) return label;
  const wxString text = key->ToString();
  const wxString named = " (" + text + ")";
  if (label.Contains(named)) return label;
  // GTK keeps Tab for moving between controls and shows it in no menu's key column: such a
  // key is named in the text, as the Help menu names its function keys.
  if (key->GetKeyCode() == WXK_TAB) return label + named;
  return label + '\t' + text;
}

void ShowKeysOf(wxMenu& menu, const std::vector<wxAcceleratorEntry>& keys) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (wxMenu* submenu = item->GetSubMenu()) {
      ShowKeysOf(*submenu, keys);
    } else if (!item->IsSeparator()) {
      const wxString label = item->GetItemLabel();
      const wxString shown = LabelWithKey(label, item->GetId(), keys);
      if (shown != label) item->SetItemLabel(shown);
    }
  }
}

}  // namespace

void ShowMenuKeys(wxMenuBar& bar, const std::vector<wxAcceleratorEntry>& keys) {
  for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) ShowKeysOf(*bar.GetMenu(i), keys);
}
