#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/RemoteView.h"

// A view that notes what the messages ask it to show, one line a call, and answers the
// report dialog as told.
class RecordingRemoteView : public RemoteView {
public:
  std::vector<std::string> calls;
  bool reportDialogAnswer = true;  // false: the player closes the report with Cancel

  void ShowHexLabel(HexCoor hex, std::string_view text) override {
    Note("label " + std::to_string(hex.x) + " " + std::to_string(hex.y) + ": " + std::string(text));
  }
  bool ShowReportDialog(std::string_view text) override {
    Note("report dialog: " + std::string(text));
    return reportDialogAnswer;
  }
  void StopReportAutoClose() override { Note("stop report auto-close"); }
  void ShowReportWindow(std::string_view text) override { Note("report window: " + std::string(text)); }
  void ShowCommandReport(std::string_view text, int side) override {
    Note("command report " + std::to_string(side) + ": " + std::string(text));
  }
  void ShowMessage(std::string_view text, std::string_view caption) override {
    Note("message [" + std::string(caption) + "] " + std::string(text));
  }
  void AppendChatLine(std::string_view line) override { Note("chat: " + std::string(line)); }
  void SetControlIcon(int icon) override { Note("control icon " + std::to_string(icon)); }
  void EncryptionKeyReceived() override { Note("key received"); }
  void RefreshRemoteState() override { Note("refresh remote state"); }
  void RefreshPlayers() override { Note("refresh players"); }
  void RefreshAssignments() override { Note("refresh assignments"); }
  void ShowPlayersWindow() override { Note("players window"); }
  void EnableCommanderButtons(bool on) override { Note(on ? "commander buttons on" : "commander buttons off"); }
  void BecameSideCommander() override { Note("became side commander"); }
  void RedrawMap() override { Note("redraw map"); }

  // The calls that are no refreshes: what the player is told.
  std::vector<std::string> Shown() const;

private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};
