#pragma once

#include <string_view>

#include "kvb/src/Units/map/HexCoor.h"

struct MapUnit;

// What applying a remote message shows the player: the window's remote-play layer draws,
// scrolls, plays the effects and opens the dialogs. Headless play and the tests see nothing;
// every operation does nothing (or answers the neutral value) unless a window overrides it.
class RemoteView {
public:
  virtual ~RemoteView() = default;

  // The map and the hex panel.
  // Redraws the hex, and the hex panel, current-hex mark and unit selection when it is the
  // current hex.
  virtual void RefreshHex(HexCoor) {}
  // Redraws the hex on the map only.
  virtual void RedrawHex(HexCoor) {}
  virtual void ScrollToHex(HexCoor) {}
  virtual void RedrawMap() {}
  // The map shows the objectives' values.
  virtual bool ShowsObjectives() const { return false; }
  // Shows the hex in the hex panel again when it is the current hex.
  virtual void ShowHexAgain(HexCoor) {}
  virtual void RefreshCurrentHex() {}
  virtual void RedrawChanges() {}

  // Combat. The fire line is drawn from the game's current fire record.
  virtual void DrawFireLine() {}
  virtual void ShowFireEffect(const MapUnit&, HexCoor /*firingHex*/, HexCoor /*targetHex*/) {}
  virtual void RemoveFireLine(HexCoor /*firingHex*/, HexCoor /*targetHex*/) {}
  virtual void ShowMeleeEffect(HexCoor) {}

  // Reports and messages.
  virtual void ShowHexLabel(HexCoor, std::string_view /*text*/) {}
  // The modal remote report; false when the player closed it with Cancel.
  virtual bool ShowReportDialog(std::string_view /*text*/) { return true; }
  // Remote report dialogs are off until the next replay: the frame's reports close at once.
  virtual void StopReportAutoClose() {}
  // The report window of network play; the hex the report is about, or kNoHex.
  virtual void ShowReportWindow(std::string_view /*text*/) {}
  virtual void ShowCommandReport(std::string_view /*text*/, int /*side*/) {}
  virtual void ShowMessage(std::string_view /*text*/, std::string_view /*caption*/) {}
  // A chat line: the chat window shows it, with a beep when the player asked for one.
  virtual void AppendChatLine(std::string_view) {}
  virtual void SetControlIcon(int) {}

  // The game and the session.
  virtual void SetModified() {}
  // A game that arrived whole is about to replace the one shown: the view lets go of its items.
  virtual void ReleaseShownGame() {}
  // The frame's opening of a game that arrived whole; false stops it.
  virtual bool GameOpened() { return true; }
  // A game that arrived whole did not read and the game before is back with new items: the
  // windows list those, and the map and the panel are drawn afresh.
  virtual void GameReadBack() {}
  // The phase ends here as it did at the sender's.
  virtual void EndPhase() {}
  virtual void EncryptionKeyReceived() {}
  // Re-arms the turn timer and refreshes the status line.
  virtual void RefreshRemoteState() {}

  // The players.
  virtual void RefreshPlayers() {}
  // Refreshes the assignment overlay when the map shows it.
  virtual void RefreshAssignments() {}
  virtual void ShowPlayersWindow() {}
  virtual void EnableCommanderButtons(bool) {}
  // The local player has become the only, and so the commanding, player of its side: told
  // so, it chooses the network encryption key, which the window sends.
  virtual void BecameSideCommander() {}

  // A message from another player was refused and changed nothing; the text says why and how
  // to bring the games together again (RefusedMessageText).
  virtual void ShowRefusedMessage(std::string_view /*text*/) {}
};
