/*
 * Keeps an order's derived direction in step with its destination and turns type and reason codes
 * into log names. The constructor and SetOrder both take the direction from the middle of the area
 * through OctantTowards. The area is a plain member, so changing it alone leaves the old direction
 * until SetOrder runs again.
 */
#include "kvb/src/Ai/records/AiOrder.h"

#include <array>
#include <cstdlib>

#include "kvb/src/Ai/layer/AreaScan.h"

namespace {

// Indexed by the AiOrderType value, so the entries must stay in the order of the enum.
constexpr std::array<const char*, kAiOrderTypeCount> kTypeLogNames = {"DE", "D-", "NO", "A-", "AE", "RE"};

constexpr std::array<const char*, kAiOrderReasonCount> kReasonNames = {
    "UDF", "MAN", "NOO", "ATK", "DEF", "AAT", "ADE", "ATL", "ATR", "ATC", "DRL", "DRR",
    "DRC", "DDL", "DDR", "DDC", "HOC", "FBK", "SCR", "RES", "AGT", "AGA", "DBR", "DGT"};

}  // namespace

bool IsAttackOrderType(int type) { return type == kAiAttack || type == kAiAttackExtreme; }

bool IsDefendOrderType(int type) { return type == kAiDefendExtreme || type == kAiDefend; }

const char* AiOrderTypeLogName(int type) {
  return type >= 0 && type < kAiOrderTypeCount ? kTypeLogNames[static_cast<std::size_t>(type)] : "??";
}

const char* AiOrderReasonName(int reason) {
  return reason >= 0 && reason < kAiOrderReasonCount ? kReasonNames[static_cast<std::size_t>(reason)] : "???";
}

// From (5, 5) to (8, 4), dx is 3 and dy is -1: east and mostly sideways, so 1 + 4 = 5. Two equal
// hexes give 4.
int OctantTowards(HexCoor from, HexCoor to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  return (dx > 0 ? AreaScan::kFromRightBit : 0) | (dy > 0 ? AreaScan::kFromBottomBit : 0) |
         (std::abs(dy) > std::abs(dx) ? 0 : AreaScan::kAlongColumnsBit);
}

AiOrder::AiOrder(const Item* organization, int type, HexCoor destination, const HexArea& area, const MapUnit& leader,
                 HexCoor leaderHex, std::uint32_t flags, int reason)
    : organization(organization), type(type), destination(destination), area(area), leader(leader),
      leaderHex(leaderHex), direction(OctantTowards(AreaCentre(), destination)), flags(flags), reason(reason) {}

// The area, leader, flags and flank hexes keep their values.
void AiOrder::SetOrder(int newType, HexCoor newDestination, int newReason, std::uint32_t newScriptValue) {
  type = newType;
  destination = newDestination;
  direction = OctantTowards(AreaCentre(), destination);
  reason = newReason;
  scriptValue = newScriptValue;
}

void AiOrder::SetLeader(const MapUnit& unit, HexCoor hex) {
  leader = unit;
  leaderHex = hex;
}

HexCoor AiOrder::AreaCentre() const { return {(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2}; }

// The null test keeps a blank order from matching a unit that has no organisation or item either.
bool AiOrder::Covers(const MapUnit& unit) const {
  return organization != nullptr && (unit.Organization() == organization || unit.item == organization);
}
