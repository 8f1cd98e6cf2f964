#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/HexArea.h"

class Item;
class ItemLookup;

// What the computer opponent orders an organisation to do. The order dialog has buttons
// for the four Defend and Attack types; every other value shows as "No Order".
enum AiOrderType : int {
  kAiDefendExtreme = 0,
  kAiDefend = 1,
  kAiNoOrder = 2,
  kAiAttack = 3,
  kAiAttackExtreme = 4,
  kAiRetreat = 5,
};
inline constexpr int kAiOrderTypeCount = 6;

bool IsAttackOrderType(int type);
bool IsDefendOrderType(int type);
// "DE", "D-", "NO", "A-", "AE", "RE": the type's name in the order log; "??" for no type.
const char* AiOrderTypeLogName(int type);

// The marks of an order. The refresh of the orders sets and clears the weakened mark and
// clears the other two, which the movement layer sets for one phase.
enum AiOrderFlag : std::uint32_t {
  kAiOrderWeakened = 0x1,
  kAiOrderCrossing = 0x2,
  kAiOrderBreach = 0x4,
};
// The two marks the movement layer sets for one phase.
inline constexpr std::uint32_t kAiOrderMoveMarks = kAiOrderCrossing | kAiOrderBreach;
inline constexpr std::uint32_t kAiOrderFlagsKnown = kAiOrderWeakened | kAiOrderMoveMarks;

// Why an order was given, shown only in the order log by its three letters. The planner,
// the order queue and the distribution of sub-orders choose them.
enum AiOrderReason : int {
  kAiReasonNone = 0,                // "UDF": a new order
  kAiReasonManual = 1,              // "MAN"
  kAiReasonDefaultOrder = 2,        // "NOO": the organisation's default order, no destination
  kAiReasonAttack = 3,              // "ATK": an attack on an objective
  kAiReasonDefend = 4,              // "DEF": a defence of an objective
  kAiReasonArmyAttack = 5,          // "AAT": an army or wing sends a sub-organisation to attack
  kAiReasonArmyDefend = 6,          // "ADE": an army or wing sends a sub-organisation to defend
  kAiReasonAttackLeft = 7,          // "ATL": the left flank of an attack
  kAiReasonAttackRight = 8,         // "ATR": the right flank of an attack
  kAiReasonAttackCentre = 9,        // "ATC": both flanks on the destination
  kAiReasonRearLeft = 10,           // "DRL": the left flank of a defence facing its rear
  kAiReasonRearRight = 11,          // "DRR"
  kAiReasonRearCentre = 12,         // "DRC"
  kAiReasonDefendLeft = 13,         // "DDL": the left flank of a defence
  kAiReasonDefendRight = 14,        // "DDR"
  kAiReasonDefendCentre = 15,       // "DDC"
  kAiReasonReinforcement = 16,      // "HOC": the order of newly arrived units
  kAiReasonFallBack = 17,           // "FBK"
  kAiReasonScript = 18,             // "SCR": set from the scenario's script order
  kAiReasonReserve = 19,            // "RES": a reserve sent to counter-attack
  kAiReasonOuterGateApproach = 20,  // "AGT": toward an open gate from outside the fort
  kAiReasonInnerGateApproach = 21,  // "AGA": toward an open gate from inside the fort
  kAiReasonSiegeApproach = 22,      // "DBR": toward a wall, tower or gate under siege
  kAiReasonGateBreakIn = 23,        // "DGT": through an open gate chosen as the siege target
};
inline constexpr int kAiOrderReasonCount = 24;
// The three letters of a reason in the order log; "???" for no reason.
const char* AiOrderReasonName(int reason);

// The octant 0 to 7 from one hex toward another, in the bits of an area scan order
// (AreaScan): bit 0 east, bit 1 south, bit 2 mostly sideways; equal distances count as
// sideways, equal columns as west, equal rows as north.
int OctantTowards(HexCoor from, HexCoor to);

// How reading an order's line ended.
enum class AiOrderRead {
  Read,            // the order is read whole
  NoOrganization,  // the line is sound but its path names no item: the order is to be dropped
  Refused,         // a field is missing or wrong: the reason says which, the stream is failed
};

// The computer opponent's order for one organisation (or a detached unit's own item): its
// type, where to, the rectangle its units cover and who leads it from where.
struct AiOrder {
  // A blank order: no organisation, "No Order", no hexes.
  AiOrder() = default;
  // The direction is taken from the area's centre toward the destination; no script
  // value and no flank hexes.
  AiOrder(const Item* organization, int type, HexCoor destination, const HexArea& area, const MapUnit& leader,
          HexCoor leaderHex, std::uint32_t flags, int reason);

  // A new type and destination; the direction follows from the current area.
  void SetOrder(int newType, HexCoor newDestination, int newReason, std::uint32_t newScriptValue);
  void SetLeader(const MapUnit& unit, HexCoor hex);
  // No flank hexes chosen.
  void ClearPlanHexes() { planHex1 = planHex2 = kNoHex; }

  // The middle of the area, truncated; (-1, -1) for an empty area.
  HexCoor AreaCentre() const;
  // The unit is the order's: its organisation, or for a detached unit its own item, is the
  // order's organisation.
  bool Covers(const MapUnit& unit) const;

  // One line without its end: the organisation's path ("0" for none), type, destination,
  // area, leader record, direction, leader hex and flags. Script value, flank hexes and
  // reason are not kept.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Reads a line written so, of a battle of the file version, on a map of the size given.
  // Battle text comes from other players: the line is checked whole (type, hexes on the
  // map or none, area, leader record, direction, known flags) before the order changes;
  // the fields not in the line keep their values. A path naming no item reads the rest
  // of the line and answers NoOrganization with the reason, for the caller to drop it.
  AiOrderRead Read(std::istream& in, const ItemLookup& items, int fileVersion, int mapWidth, int mapHeight,
                   std::string& reason);

  const Item* organization = nullptr;  // not owned
  int type = kAiNoOrder;
  HexCoor destination;
  HexArea area;
  MapUnit leader;
  HexCoor leaderHex;  // the leader's hex, or the centroid of an organisation without one
  int direction = 0;  // OctantTowards from the area's centre to the destination
  std::uint32_t flags = 0;  // AiOrderFlag bits
  // From the scenario's script order: orders with a value go first, smallest first.
  std::uint32_t scriptValue = 0;
  HexCoor planHex1;  // left flank hex, chosen when sub-orders are given out
  HexCoor planHex2;  // right flank hex
  int reason = kAiReasonNone;
};
