/*
 * Carries what remote play wants shown into the main window: hexes and texts go to the frame, its
 * map view or its status bar, or straight to a message box. The object holds nothing but a
 * reference to the frame, so the current hex, the network mode and the report settings are read
 * afresh when a call needs them.
 */
#pragma once

#include <string_view>

#include "kvb/src/remote/RemoteView.h"

class ModemMenu;

// Shows what the game-action messages do in the main window: each operation of the view is
// one of the frame's own.
class FrameRemoteView : public RemoteView {
public:
  explicit FrameRemoteView(ModemMenu& frame) : frame_(frame) {}

  void RefreshHex(HexCoor hex) override;
  void RedrawHex(HexCoor hex) override;
  void ScrollToHex(HexCoor hex) override;
  void RedrawMap() override;
  bool ShowsObjectives() const override;
  // Does nothing unless the hex is the current one.
  void ShowHexAgain(HexCoor hex) override;
  void RefreshCurrentHex() override;
  void RedrawChanges() override;

  void DrawFireLine() override;
  void ShowFireEffect(const MapUnit& unit, HexCoor firingHex, HexCoor targetHex) override;
  void RemoveFireLine(HexCoor firingHex, HexCoor targetHex) override;
  void ShowMeleeEffect(HexCoor hex) override;

  void ShowHexLabel(HexCoor hex, std::string_view text) override;
  bool ShowReportDialog(std::string_view text) override;
  void StopReportAutoClose() override;
  void ShowReportWindow(std::string_view text) override;
  void ShowCommandReport(std::string_view text, int side) override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void SetControlIcon(int icon) override;

  // Leaves the frame's modified mark alone when this computer is a network caller.
  void SetModified() override;
  void ReleaseShownGame() override;
  bool GameOpened() override;
  void GameReadBack() override;
  void EndPhase() override;
  void EncryptionKeyReceived() override;
  void RefreshRemoteState() override;

  void AppendChatLine(std::string_view line) override;
  void RefreshPlayers() override;
  void RefreshAssignments() override;
  void ShowPlayersWindow() override;
  void EnableCommanderButtons(bool enable) override;
  void BecameSideCommander() override;

  void ShowRefusedMessage(std::string_view text) override;

private:
  bool IsCurrentHex(HexCoor hex) const;

  // Must outlive this object and must really be an ApplWindow, since GameOpened and EndPhase cast
  // it down to one.
  ModemMenu& frame_;
};
