#pragma once

#include <string>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/src/remote/PlayerActions.h"

class wxCheckBox;
class wxTextCtrl;

// Asks a network player for the name the others see (at most kMaxNameLength characters),
// whether a caller plays the host's side, and the session's password (empty: none). The
// password field shows no characters; the password goes only to the network session.
class PlayerDialog : public CSmartDialog {
public:
  static constexpr int kNameField = 101;
  static constexpr int kSameSideBox = 102;
  static constexpr int kPasswordField = 103;
  static constexpr int kMaxNameLength = static_cast<int>(player_field::kMaxNameLength);
  static constexpr const char* kSameSideText = "Play same side as Host player";

  // The host's dialog has the side box checked and fixed.
  PlayerDialog(wxWindow* parent, const std::string& name, bool host);

  std::string Name() const;
  bool SameSide() const;
  std::string Password() const;

private:
  wxTextCtrl* name_ = nullptr;
  wxCheckBox* sameSide_ = nullptr;
  wxTextCtrl* password_ = nullptr;
};
