// The order log: one line in "ai.log" for an order the computer works on, in full above
// the program's trace level, in the compact form above the computer opponent's.
#include <string>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// Both thresholds are inclusive and belong to different variables: _loglevel is held against 4,
// _ai_loglevel against 1. With both reached, only the full line is written.
constexpr int kFullLogLevel = 4;
constexpr int kCompactLogLevel = 1;
// The message number of the full order line.
constexpr int kOrderLogMessage = 4;

// "SA" and "SB"; an organisation of no side shows "--".
const char* SideLogName(int side) { return side == 0 ? "SA" : side == 1 ? "SB" : "--"; }

// An order without an organisation logs "?", the same text as an item kind that has no name.
const char* KindLogName(const Item* item) { return item != nullptr ? ItemKindLogName(item->Kind()) : "?"; }

// The objective kinds the order log names by letter.
char ObjectiveLetter(int kind) {
  // Kinds without a case of their own share 'O', so that letter alone does not tell which kind the
  // objective has.
  switch (kind) {
    case kExitObjective: return 'E';
    case kHeadquartersObjective: return 'A';
    case kCommanderObjective: return 'L';
    case kOwnFortObjective: return 'B';
    case kThreatenedWallObjective: return 'W';
    default: return 'O';
  }
}

}  // namespace

// Organisation levels get their names from OrganizationLevelName; the switch is reached only when
// that answers null.
const char* ItemKindLogName(ItemKind kind) {
  if (const char* level = OrganizationLevelName(kind)) return level;
  switch (kind) {
    case ItemKind::Leader: return "Leader";
    case ItemKind::Unit: return "Unit";
    case ItemKind::Supply: return "Supply";
    case ItemKind::Ship:
    case ItemKind::ShallowShip: return "Ship";
    default: return "?";
  }
}

// Answers "--" outside siege scenarios or without a location on the map, "OF" for a hex of no
// fort, and "BR" or "IF" for a fort hex with or without the out flag. The location is set on every
// path: outside sieges it stays the leader's hex, which may be unset.
std::string AI::OrderFortText(const AiOrder& order, HexCoor& location) const {
  location = order.leaderHex;
  if (GetPdtTable() == nullptr || !GetPdtTable()->IsSiegeScenario()) return "--";
  // Logging must not change what the computer decides: the summary list stays as it is.
  if (!location.IsSet()) location = orderLists.summaries.Peek(order.organization).Centroid();
  // Neither a leader's hex nor a mean hex is taken to be on the map, so this is checked before the
  // fort is looked up.
  if (!grid.IsOnMap(location.x, location.y)) return "--";
  bool out = false;
  if (FortIndex(location.x, location.y, out) == 0) return "OF";
  return out ? "BR" : "IF";
}

// The number is the objective's value for the given side; it is 0 whenever the answer is "N".
std::string AI::OrderObjectiveText(const AiOrder& order, int side, int& number) const {
  number = 0;
  const HexCoor hex = order.destination;
  // The side indexes the value array below, so a negative one has to leave here.
  if (!hex.IsSet() || !objectives.Contains(hex.x, hex.y) || side < 0) return "N";
  const Objective& objective = objectives.At(hex.x, hex.y);
  number = objective.value[side];
  if (number == 0) return "N";
  // The gate test comes before the kind, so an objective on a gate hex logs "G" whatever its kind.
  if (IsFortGate(hex.x, hex.y)) return "G";
  return std::string(1, ObjectiveLetter(objective.kind));
}

void AI::LogOrders(const char* stepName, const AiOrder& order) const {
  // Leaves before any text is built, so an order costs almost nothing while both logs are off.
  if (_loglevel < kFullLogLevel && _ai_loglevel < kCompactLogLevel) return;
  const Item* organization = order.organization;
  const int side = ItemSide(organization);
  const char* orgName = organization != nullptr ? organization->Name().c_str() : "";
  // Each flag keeps its own position, with "-" when clear: an order that is only weakened and a
  // breach gives "-S-B", or "AS-B" once the siege assault has begun. The first letter comes from
  // the game's flags, not the order's.
  const std::string flags = std::string((aiFlags & kSiegeAssaultBegun) != 0 ? "A" : "-") +
                            ((order.flags & kAiOrderWeakened) != 0 ? "S" : "-") +
                            ((order.flags & kAiOrderCrossing) != 0 ? "C" : "-") +
                            ((order.flags & kAiOrderBreach) != 0 ? "B" : "-");
  // Filled in by OrderFortText, so that call must come before any use of the location.
  HexCoor location;
  const std::string fort = OrderFortText(order, location);
  const char* typeName = AiOrderTypeLogName(order.type);
  if (_loglevel >= kFullLogLevel) {
    const char* leaderName = order.leader.item != nullptr ? order.leader.item->Name().c_str() : "No Leader";
    const char* function = "AI::LogOrders";
    const bool siegeVariant = engineVariant == kSiegeEngineVariant;
    const std::string tail = siegeVariant ? " Fort [" + fort + "]" : "";
    // Without a location the line leaves out both the leader and the Loc field.
    if (location.IsSet()) {
      Log(LogDestination::AiLog, false, LogKind::Info, kOrderLogMessage, FWN_HERE,
          "%s: Turn [%d] Side [%s] Step [%s] Org [%s] [%s] Leader [%s] Loc [%d,%d] Dest [%d,%d] Type [%s] "
          "Flags [%s]%s",
          function, turnState.turn, SideName(side), stepName, KindLogName(organization), orgName, leaderName,
          location.x, location.y, order.destination.x, order.destination.y, typeName, flags.c_str(), tail.c_str());
    } else {
      Log(LogDestination::AiLog, false, LogKind::Info, kOrderLogMessage, FWN_HERE,
          "%s: Turn [%d] Side [%s] Step [%s] Org [%s] [%s] Dest [%d,%d] Type [%s] Flags [%s]%s", function,
          turnState.turn, SideName(side), stepName, KindLogName(organization), orgName, order.destination.x,
          order.destination.y, typeName, flags.c_str(), tail.c_str());
    }
    // Keeps the compact line from following the full one for the same order.
    return;
  }
  int objectiveNumber = 0;
  const std::string objective = OrderObjectiveText(order, side, objectiveNumber);
  // Widths with equal precisions pad and cut the texts so that the columns line up: a step name
  // keeps five characters, an organisation's name twenty. An unset location has no branch here and
  // is printed as it stands, -1 showing as "-01".
  LogPlain(LogDestination::AiLog, __FILE__,
           "%02d:%02d %-5.5s: %s %-8.8s (%-20.20s): %-2.2s(%-4.4s) (%-2.2s) %03d/%03d -> %03d/%03d %s(%04d) %-3.3s "
           "%03d\n",
           turnState.date.hour, turnState.date.minute, stepName, SideLogName(side), KindLogName(organization),
           orgName, typeName, flags.c_str(), fort.c_str(), location.x, location.y, order.destination.x,
           order.destination.y, objective.c_str(), objectiveNumber, AiOrderReasonName(order.reason),
           static_cast<int>(order.scriptValue));
}
