#pragma once

#include <functional>
#include <string>

#include <wx/timer.h>

#include "common/xmfc/CSmartDialog.h"

class wxCheckBox;
class wxTextCtrl;

// The modeless chat window: the player types a line and presses Enter; the line shows in the
// history and goes to the other players (to the own side only when the box is checked).
// Lines from the others come through AppendLine.
class CommDialog : public CSmartDialog {
public:
  static constexpr int kInput = 101;
  static constexpr int kHistory = 102;
  static constexpr int kSideOnly = 103;
  // The caption flashes a second time when this timer expires.
  static constexpr int kFlashTimer = 7;
  static constexpr int kFlashMilliseconds = 100;

  // The line as shown and whether it is for the own side only.
  using SendLine = std::function<void(const std::string& line, bool sideOnly)>;

  CommDialog(wxWindow* parent, SendLine send);

  void SetPlayerName(const std::string& name) { playerName_ = name; }
  // Shows the window with the line added at the end of the history.
  void AppendLine(const std::string& line);
  // The lines shown, joined by CR LF.
  const std::string& History() const { return history_; }

private:
  void OnSend();
  void FlashCaption();

  std::string playerName_;
  SendLine send_;
  wxTextCtrl* input_ = nullptr;
  std::string history_;
  wxTextCtrl* historyBox_ = nullptr;
  wxCheckBox* sideOnly_ = nullptr;
  wxTimer flashTimer_;
  bool captionMarked_ = false;
};
