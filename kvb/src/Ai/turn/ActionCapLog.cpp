/*
 * Writes a warning to the computer opponent's log that a phase reached its limit of actions, with
 * the turn and side; ending the phase is left to the caller.
 */
#include "kvb/src/Ai/turn/ActionCapLog.h"

#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

constexpr int kActionCapMessage = 6;

}  // namespace

void LogActionCap(const Control& game, const char* function, const char* what, int actions) {
  Log(LogDestination::AiLog, false, LogKind::Warning, kActionCapMessage, FWN_HERE,
      "%s: Turn [%d] Side [%s] the %s ended after %d actions, the most one phase may take", function,
      game.turnState.turn, SideName(game.turnState.side), what, actions);
}
