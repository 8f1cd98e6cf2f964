/*
 * Answers, from the session state and the game's turn state, who may act at this computer and
 * which remote actions it shows. The functions change nothing, and two of them build on the
 * others: the e-mail check on local control, scrolling on visibility.
 */
#include "kvb/src/remote/RemoteSession.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"

bool HasLocalControl(const RemoteSession& session, const Control& game) {
  if (session.replaying) return false;
  const bool localTurn = game.turnState.side == session.localSide;
  switch (session.mode) {
    case ModemMode::NetworkHost:
    case ModemMode::NetworkCaller:
    case ModemMode::HotSeat: return localTurn;
    case ModemMode::PlayByEmail: return localTurn && !session.pbemCompleted;
    case ModemMode::None:
    case ModemMode::Record: break;
  }
  return true;
}

bool IsPbemAITurn(const RemoteSession& session, const Control& game) {
  const bool computerFire =
      game.ControlMode(game.turnState.side) == kAutomaticControl || game.ruleFlags.Has(OptionalRule::AutoDefensiveFire);
  // The replay test is needed beside the control test, because a replay also takes local control
  // away.
  return session.mode == ModemMode::PlayByEmail && game.turnState.phase == kDefensiveFirePhase && computerFire &&
         !HasLocalControl(session, game) && !session.replaying;
}

bool IsActionVisible(const RemoteSession& session, const Control& game, HexCoor hex) {
  if (!game.IsAutomaticWithFow(game.turnState.side)) return true;
  // Checked before the hex indexes the spotted grid; without computer play under fog of war, the
  // answer is given before this test.
  if (!game.grid.IsOnMap(hex.x, hex.y)) return false;
  // Each side's spotted grid holds what that side has seen of its enemy.
  const int viewer = session.localSide;
  return game.HasSideUnits(hex.x, hex.y, viewer) || game.spotted[viewer].At(hex.x, hex.y) != 0;
}

bool ShouldScrollToAction(const RemoteSession& session, const Control& game, HexCoor hex) {
  return session.scrollToEnemyAction && IsActionVisible(session, game, hex) &&
         (game.turnState.side != session.localSide || session.replaying);
}
