#include "kvb/src/remote/RemoteSession.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/EngineHelpers.h"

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
  return session.mode == ModemMode::PlayByEmail && game.turnState.phase == kDefensiveFirePhase && computerFire &&
         !HasLocalControl(session, game) && !session.replaying;
}

bool IsActionVisible(const Control& game, HexCoor hex) {
  const int phasing = game.turnState.side;
  if (!game.IsAutomaticWithFow(phasing)) return true;
  if (!game.grid.IsOnMap(hex.x, hex.y)) return false;
  // The phasing side's spotted grid holds how far its enemy has spotted the hex.
  return game.HasSideUnits(hex.x, hex.y, OtherSide(phasing)) || game.spotted[phasing].At(hex.x, hex.y) != 0;
}

bool ShouldScrollToAction(const RemoteSession& session, const Control& game, HexCoor hex) {
  return session.scrollToEnemyAction && IsActionVisible(game, hex) &&
         (game.turnState.side != session.localSide || session.replaying);
}
