#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/kvb/kvb/DialogWatcher.h"

// A text the player types into one field of a dialog.
struct TypedField {
  int id = 0;
  std::string text;
};

// Answers the dialog as a player at the keyboard does: each field in turn takes the keyboard,
// its text is typed through the display over what it held, and Return presses the default
// button once every field shows its text. A field that missed the keys is typed again.
template <class Dialog>
class TypedDialogAnswer : public DialogWatcher<Dialog> {
public:
  explicit TypedDialogAnswer(std::vector<TypedField> fields)
      : DialogWatcher<Dialog>([fields = std::move(fields)](Dialog& dialog, int tick) {
          for (const TypedField& field : fields) {
            auto* box = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(field.id));
            if (box == nullptr || box->GetValue() == field.text) continue;
            // The keys wait until the field has had time to take the keyboard.
            if (tick % 50 == 0) {
              dialog.Raise();
              box->SetFocus();
              box->SelectAll();
            } else if (tick % 50 == 5) {
              // Typing over the selection replaces it; an empty text is the selection deleted.
              if (field.text.empty())
                TypeKey(WXK_BACK);
              else
                wxUIActionSimulator().Text(field.text.c_str());
            }
            return false;
          }
          TypeKey(WXK_RETURN);
          return true;
        }) {}
};
