/*
 * Replaces the real view in tests: each override turns its call into a line of text and appends it
 * to one list, so a test can compare what was asked for and in which order. Nothing is drawn and
 * no window opens. Two public flags supply the answers of the calls that return a bool, so a test
 * sets them before the call is made.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/remote/RemoteView.h"

struct MapUnit;

// A view that notes what the messages ask it to show, one line a call, and answers the
// report dialog as told.
class RecordingRemoteView : public RemoteView {
public:
  // Oldest call first. Nothing here empties the list, so a test interested only in later calls
  // clears it itself.
  std::vector<std::string> calls;
  bool reportDialogAnswer = true;  // false: the player closes the report with Cancel
  bool opensGame = true;           // false: the frame cannot open a game that arrived whole

  // The first word matters: Shown leaves out lines that begin with "refresh" or "redraw", but
  // keeps "scroll to".
  void RefreshHex(HexCoor hex) override { Note("refresh hex " + HexText(hex)); }
  void RedrawHex(HexCoor hex) override { Note("redraw hex " + HexText(hex)); }
  void ScrollToHex(HexCoor hex) override { Note("scroll to " + HexText(hex)); }
  void DrawFireLine() override { Note("draw fire line"); }
  // Only the firing hex is noted; the unit and the second hex leave no trace in the line.
  void ShowFireEffect(const MapUnit&, HexCoor firingHex, HexCoor) override {
    Note("fire effect " + HexText(firingHex));
  }
  void RemoveFireLine(HexCoor firingHex, HexCoor) override { Note("remove fire line " + HexText(firingHex)); }
  void ShowMeleeEffect(HexCoor hex) override { Note("melee effect " + HexText(hex)); }
  void SetModified() override { Note("modified"); }
  // The call is noted before the answer is given, so it is on record even when opensGame is false.
  bool GameOpened() override {
    Note("game opened");
    return opensGame;
  }
  void ReleaseShownGame() override { Note("release shown game"); }
  void GameReadBack() override { Note("game read back"); }
  void EndPhase() override { Note("end phase"); }

  void ShowHexLabel(HexCoor hex, std::string_view text) override {
    Note("label " + HexText(hex) + ": " + std::string(text));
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
  // The caption comes first in the line although it is the second parameter: text "Lost" with
  // caption "Error" gives "message [Error] Lost".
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

  // x, one space, then y: a hex with x 12 and y 7 gives "12 7".
  static std::string HexText(HexCoor hex) { return std::to_string(hex.x) + " " + std::to_string(hex.y); }

private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};
