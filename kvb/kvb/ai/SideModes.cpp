/*
 * Translates menu ids into a side and its control mode, and decides check marks and refusals from
 * plain values. The decoding relies on the eight ids being consecutive, Side A's before Side B's.
 */
#include "kvb/kvb/ai/SideModes.h"

#include "kvb/kvb/menus/CommandIds.h"

namespace {

constexpr int kItemsPerSide = kCmdSideBManual - kCmdSideAManual;

}  // namespace

// Each side's four items run manual, command control, automatic, automatic with fog of war.
std::optional<SideModeCommand> SideModeOfCommand(int id) {
  if (id < kCmdSideAManual || id > kCmdSideBAutomaticWithFow) return std::nullopt;
  const int offset = (id - kCmdSideAManual) % kItemsPerSide;
  // The fourth item has no mode of its own: it is automatic control with the fog flag. Side B's
  // last item is 7 from the start, so offset 3 and side 1.
  const bool fogOfWar = offset == kItemsPerSide - 1;
  const SideControlMode mode = fogOfWar ? kAutomaticControl : static_cast<SideControlMode>(offset);
  return SideModeCommand{(id - kCmdSideAManual) / kItemsPerSide, mode, fogOfWar};
}

bool IsSideModeChecked(const SideModeCommand& command, int controlMode, bool automaticWithFow) {
  if (controlMode != command.mode) return false;
  // The fog setting counts only between the two automatic items.
  return command.mode != kAutomaticControl || automaticWithFow == command.fogOfWar;
}

std::optional<const char*> SideModeRefusal(const SideModeCommand& command, const SideModeChooser& chooser) {
  // Tested first, so this text wins when both refusals apply.
  if (!chooser.noSpecialMode && (!chooser.localSide || command.fogOfWar)) return kSpecialModeRefusal;
  if (chooser.networkPlay && !chooser.commander && command.mode != kManualControl) return kCommanderOnlyRefusal;
  return std::nullopt;
}

std::optional<const char*> AutoDefensiveFireRefusal(const OptionalRules& rules, bool localControl) {
  if (rules.Has(OptionalRule::ManualDefensiveFire) && !rules.Has(OptionalRule::AutoDefensiveFire)) {
    return kAutoFireRuleRefusal;
  }
  if (!localControl) return kAutoFireRemoteRefusal;
  return std::nullopt;
}
