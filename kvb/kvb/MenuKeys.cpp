#include "kvb/kvb/MenuKeys.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include "kvb/kvb/menus/CommandTable.h"

namespace {

// The label with the key of the command after a tab; a key the toolkit cannot show there is
// named in brackets after the text instead. A label that already names its key in brackets,
// as "General Help (F1)", and the label of a command without a key stay as they are.
wxString LabelWithKey(const wxString& label, int command) {
  const CommandKey* key = ShownKeyOf(command);
  if (key == nullptr || label.Contains('\t')) return label;
  const wxString text = wxAcceleratorEntry(key->modifiers, key->code, command).ToString();
  const wxString named = " (" + text + ")";
  if (label.Contains(named)) return label;
  // GTK keeps Tab for moving between controls and shows it in no menu's key column: such a
  // key is named in the text, as the Help menu names its function keys.
  if (key->code == kKeyTab) return label + named;
  return label + '\t' + text;
}

void ShowKeysOf(wxMenu& menu) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (wxMenu* submenu = item->GetSubMenu()) {
      ShowKeysOf(*submenu);
    } else if (!item->IsSeparator()) {
      const wxString label = item->GetItemLabel();
      const wxString shown = LabelWithKey(label, item->GetId());
      if (shown != label) item->SetItemLabel(shown);
    }
  }
}

}  // namespace

void ShowMenuKeys(wxMenuBar& bar) {
  for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) ShowKeysOf(*bar.GetMenu(i));
}
