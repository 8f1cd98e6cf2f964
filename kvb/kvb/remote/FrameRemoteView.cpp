#include "kvb/kvb/remote/FrameRemoteView.h"

#include <string>

#include <wx/utils.h>

#include "common/platform/MessageSink.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/RemoteTexts.h"

bool FrameRemoteView::IsCurrentHex(HexCoor hex) const { return frame_.View().CurrentHex() == hex; }

void FrameRemoteView::RefreshHex(HexCoor hex) {
  frame_.RedrawHex(hex.x, hex.y);
  if (IsCurrentHex(hex)) frame_.RefreshCurrentHex();
}

void FrameRemoteView::RedrawHex(HexCoor hex) { frame_.View().RedrawHex(hex.x, hex.y); }
void FrameRemoteView::ScrollToHex(HexCoor hex) { frame_.ScrollToHex(hex.x, hex.y, 0); }
void FrameRemoteView::RedrawMap() { frame_.View().RedrawView(); }
bool FrameRemoteView::ShowsObjectives() const { return frame_.View().showObjectives; }

void FrameRemoteView::ShowHexAgain(HexCoor hex) {
  if (IsCurrentHex(hex)) frame_.RefreshCurrentHex();
}

void FrameRemoteView::RefreshCurrentHex() { frame_.RefreshCurrentHex(); }
void FrameRemoteView::RedrawChanges() { frame_.RedrawChanges(); }

void FrameRemoteView::DrawFireLine() { frame_.View().RedrawFireLine(); }

void FrameRemoteView::ShowFireEffect(const MapUnit& unit, HexCoor firingHex, HexCoor targetHex) {
  frame_.ShowFireEffect(unit, firingHex.x, firingHex.y, targetHex.x, targetHex.y);
}

void FrameRemoteView::RemoveFireLine(HexCoor firingHex, HexCoor targetHex) {
  frame_.ClearFireMarks(firingHex.x, firingHex.y, targetHex.x, targetHex.y);
}

void FrameRemoteView::ShowMeleeEffect(HexCoor hex) { frame_.ShowMeleeEffect(hex.x, hex.y); }

void FrameRemoteView::ShowHexLabel(HexCoor hex, std::string_view text) {
  frame_.View().ShowHexText(std::string(text).c_str(), hex.x, hex.y, false);
}

// The report may be cancelled: the replay then shows no more of them.
bool FrameRemoteView::ShowReportDialog(std::string_view text) {
  const ReportSettings& settings = frame_.CurrentReportSettings();
  ReportDialog dialog("ReportOKCancelDialog", &frame_, true);
  dialog.SetAutoClose(settings.AutoClose(), settings.Interval());
  dialog.SetText(std::string(text), std::string(remote_text::kReportTitle));
  return dialog.ShowModal() != wxID_CANCEL;
}

// The frame's own reports then close at once, so that the replay runs on unread.
void FrameRemoteView::StopReportAutoClose() { frame_.SetReportInterval(0); }

void FrameRemoteView::ShowReportWindow(std::string_view text) { frame_.ShowInReportWindow(std::string(text)); }

void FrameRemoteView::ShowCommandReport(std::string_view text, int side) {
  frame_.ShowCommandReport(std::string(text), side);
}

// In network play the box waits until the session's notice is handled, so that the session's
// notices keep flowing while the player reads it.
void FrameRemoteView::ShowMessage(std::string_view text, std::string_view caption) {
  if (frame_.IsNetworkMode()) {
    frame_.ShowNotice(std::string(text), std::string(caption));
    return;
  }
  ::ShowMessage(std::string(text), std::string(caption));
}

void FrameRemoteView::SetControlIcon(int icon) { frame_.StatusBar().SetControlIcon(icon); }

void FrameRemoteView::SetModified() {
  if (frame_.Mode() != ModemMode::NetworkCaller) frame_.SetModified(true);
}

void FrameRemoteView::ReleaseShownGame() { frame_.ReleaseShownGame(); }
bool FrameRemoteView::GameOpened() { return static_cast<ApplWindow&>(frame_).GameOpened(); }
void FrameRemoteView::GameReadBack() { frame_.GameReadBack(); }
void FrameRemoteView::EndPhase() { static_cast<ApplWindow&>(frame_).EndPhase(false); }
void FrameRemoteView::EncryptionKeyReceived() { frame_.EncryptionKeyReceived(); }

void FrameRemoteView::RefreshRemoteState() {
  frame_.RefreshRemoteState();
  frame_.UpdateStatusText();
}

// A beep calls the player when it asked for them.
void FrameRemoteView::AppendChatLine(std::string_view line) {
  frame_.AppendChatLine(std::string(line));
  if (frame_.View().beep) wxBell();
}

void FrameRemoteView::RefreshPlayers() { frame_.RefreshPlayersWindow(); }
void FrameRemoteView::RefreshAssignments() { frame_.RefreshAssignmentsOnMap(); }
void FrameRemoteView::ShowPlayersWindow() { frame_.ShowPlayersWindow(); }
void FrameRemoteView::EnableCommanderButtons(bool enable) { frame_.EnableCommanderButtons(enable); }

// The new Commander is asked for the network key; Cancel sends nothing.
void FrameRemoteView::BecameSideCommander() {
  // Shown at once rather than as a waiting notice, so that it comes before the key is asked.
  ::ShowMessage(std::string(remote_text::kYouAreCommander), std::string(remote_text::kMultiPlayerCaption));
  KeyDialog dialog(&frame_, KeyDialog::kNetworkKey);
  if (dialog.ShowModal() == wxID_OK) frame_.SendEncryptionKey(dialog.Key());
}

// A line of the chat window rather than a box, so that a refusal waits for no click.
void FrameRemoteView::ShowRefusedMessage(std::string_view text) {
  frame_.AppendChatLine(std::string(modem_text::kRefusedCaption) + ": " + std::string(text));
}
