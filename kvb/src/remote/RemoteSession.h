#pragma once

#include <cstdint>
#include <string>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/remote/ModemMode.h"

class Control;


// The remote-play state that the game-action messages read and change, apart from the game
// and the player lists. The window's remote-play layer owns one and shows what it holds.
struct RemoteSession {
  ModemMode mode = ModemMode::None;
  int localSide = 0;                // the side the player at this computer plays
  std::uint32_t localPlayerId = 0;  // this computer's player in a network session
  std::string localPlayerName;      // the name that player gave when the session started
  std::uint32_t hostPlayerId = 0;   // the session host's player, as the transport knows it
  bool sameSide = false;            // the host, or a caller playing the host's side
  bool replaying = false;           // a replay or a played-back turn is being dispatched
  bool openView = false;            // the replay was started showing both sides
  bool showReplayReports = true;    // remote reports open a dialog
  bool scrollToEnemyAction = true;  // "Scroll to View Enemy Action"
  int turnTimerMinutes = 0;         // 0: no turn timer
  std::string encryptionKey;        // the key of network battle files
  bool pbemCompleted = false;       // this e-mail turn has been handed over
  // A side whose last player left the network session: the host plays it, until a player
  // joins it again; -1 when none.
  int vacatedSide = -1;

  bool IsNetworkMode() const { return mode == ModemMode::NetworkHost || mode == ModemMode::NetworkCaller; }
  bool IsHost() const { return mode == ModemMode::NetworkHost; }
  // Commands refused "when using special modes" are allowed.
  bool NoSpecialMode() const { return mode == ModemMode::None || mode == ModemMode::Record; }
  bool IsPbemOrHotSeat() const { return mode == ModemMode::PlayByEmail || mode == ModemMode::HotSeat; }
};

// The local player may give orders now: never during a replay; in network and hot-seat play
// when the local side has the turn; in e-mail play also only before the turn is handed over;
// otherwise always.
bool HasLocalControl(const RemoteSession& session, const Control& game);
// In e-mail play this computer plays the computer-run part of the opponent's turn: the
// Defensive Fire Phase of a phasing side the computer plays whole, or of any side when
// defensive fire is automatic, while the local player has no control and no replay runs.
bool IsPbemAITurn(const RemoteSession& session, const Control& game);
// An action in the hex may be shown to the local player: always, unless the phasing side is
// played by the computer with fog of war; then only where the other side has units or has
// spotted the hex.
bool IsActionVisible(const Control& game, HexCoor hex);
// The map scrolls to a remote action: the scroll flag is on, the action is visible, and the
// phasing side is not the local side or a replay runs.
bool ShouldScrollToAction(const RemoteSession& session, const Control& game, HexCoor hex);
