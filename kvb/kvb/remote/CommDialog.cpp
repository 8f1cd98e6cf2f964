/*
 * Runs the chat window, which stays hidden until there is a line to show. A typed line goes from
 * OnSend through ComposeChatLine to AppendLine, then to the send callback; a line from another
 * player enters at AppendLine directly. AppendLine keeps the whole text in history_, copies it to
 * the read-only box and starts the caption's flash.
 */
#include "kvb/kvb/remote/CommDialog.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "common/xmfc/WxText.h"
#include "kvb/src/remote/ChatLines.h"
#include "kvb/src/remote/PlayerActions.h"

namespace {

// Placed like the multi-player window.
constexpr float kChatPlacement = 0.75f;

// Sizes in dialog units.
const wxSize kChatHistorySize(220, 110);
const wxSize kChatInputSize(220, -1);

constexpr const char* kCaption = "Communication Dialog";
constexpr const char* kMarkedCaption = "* Communication Dialog *";

}  // namespace

CommDialog::CommDialog(wxWindow* parent, SendLine send)
    : CSmartDialog("CommDialog", parent, kChatPlacement, kChatPlacement, kRememberPosition, kCaption),
      send_(std::move(send)),
      flashTimer_(this, kFlashTimer) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  historyBox_ = new wxTextCtrl(this, kHistory, wxEmptyString, wxDefaultPosition,
                               ConvertDialogToPixels(kChatHistorySize), wxTE_MULTILINE | wxTE_READONLY);
  column->Add(historyBox_, wxSizerFlags(1).Expand().Border());
  // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER event that OnSend is
  // bound to below.
  input_ = new wxTextCtrl(this, kInput, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(kChatInputSize),
                          wxTE_PROCESS_ENTER);
  input_->SetMaxLength(player_field::kMaxChatTextLength);
  column->Add(input_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
  sideOnly_ = new wxCheckBox(this, kSideOnly, "Send to my side only");
  column->Add(sideOnly_, wxSizerFlags().Border());
  SetSizerAndFit(column);
  input_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSend(); });
  // Bound by the timer's id, which must match the one given to flashTimer_.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { FlashCaption(); }, kFlashTimer);
  Hide();
}

// An empty input sends nothing: there is no line to show.
void CommDialog::OnSend() {
  const std::string text = ToAnsi(input_->GetValue());
  if (text.empty()) return;
  const bool sideOnly = sideOnly_->GetValue();
  // The line is composed once, so the local history and the send callback get the same text.
  const std::string line = ComposeChatLine(playerName_, text, sideOnly);
  input_->Clear();
  AppendLine(line);
  // The callback may be empty, and calling an empty std::function throws; the line then shows only
  // here.
  if (send_) send_(line, sideOnly);
}

void CommDialog::AppendLine(const std::string& line) {
  Show();
  history_ = AppendToChatHistory(history_, line);
  // ChangeValue replaces the text without sending a text event, as SetValue would. The view is
  // then moved to the end, so the newest line is visible.
  historyBox_->ChangeValue(FromAnsiLines(history_));
  historyBox_->ShowPosition(historyBox_->GetLastPosition());
  FlashCaption();
  // For a single line the caption is marked at once, and the one-shot timer turns it back after
  // 100 ms.
  flashTimer_.StartOnce(kFlashMilliseconds);
}

// The caption takes its marked form or its plain one in turn: a new line marks it for a
// moment.
void CommDialog::FlashCaption() {
  captionMarked_ = !captionMarked_;
  SetTitle(captionMarked_ ? kMarkedCaption : kCaption);
}
