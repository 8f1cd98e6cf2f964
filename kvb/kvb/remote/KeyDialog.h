#pragma once

#include <string>

#include "common/xmfc/CSmartDialog.h"

class wxTextCtrl;

// Asks for an encryption key: a side's e-mail key ("<side> encryption key:") for side index
// 0 or 1, the network key ("Encryption key:", below a line that says what it is for) for any
// other index. The text is at most kMaxKeyLength characters. A side's key is a password: it
// is not shown while it is typed, and a new one is asked once more to confirm it ("again").
class KeyDialog : public CSmartDialog {
public:
  static constexpr int kKeyField = 101;
  static constexpr int kLabel = 102;
  static constexpr int kPurpose = 103;
  static constexpr int kMaxKeyLength = 29;
  // The index of the network key.
  static constexpr int kNetworkKey = 2;

  KeyDialog(wxWindow* parent, int index, bool again = false);

  std::string Key() const;
  // The label the index gives.
  static std::string LabelFor(int index, bool again = false);

private:
  wxTextCtrl* field_ = nullptr;
};
