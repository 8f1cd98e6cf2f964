#pragma once

#include <string>

#include "common/xmfc/CSmartDialog.h"

class wxTextCtrl;

// Asks a caller for the host's address or name as typed, at most kMaxAddressLength characters.
class IPAddressDialog : public CSmartDialog {
public:
  static constexpr int kAddressField = 101;
  static constexpr int kMaxAddressLength = 255;
  static constexpr const char* kLabel = "Enter IP Address of Host:";

  explicit IPAddressDialog(wxWindow* parent);

  std::string Address() const;

private:
  wxTextCtrl* address_ = nullptr;
};
