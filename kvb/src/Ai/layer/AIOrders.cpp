// Keeping the orders of both sides in step with the units on the map, the phase and
// scenario steps of the computer opponent, and its section of battle files.
#include <istream>
#include <string>

#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/battlefile/AiBattleSection.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/support/EngineHelpers.h"

void AI::ResetOrders() {
  orderLists.ClearAll();
  currentOrder = nullptr;
  scanHex = HexCoor();
}

void AI::ClearSideOrders(int side) {
  orderLists.ClearSide(side);
  if (side != turnState.side) return;
  currentOrder = nullptr;
  scanHex = HexCoor();
}

int AI::OrderTypeOf(const Item* item) const {
  const auto* node = orderLists.FindOrder(item);
  return node != nullptr ? node->value.type : kAiNoOrder;
}

bool AI::OrderOfUnit(const MapUnit& unit, AiOrder& order) const {
  const auto* node = orderLists.FindOrder(unit.item);
  if (node == nullptr) node = orderLists.FindOrder(unit.Organization());
  if (node == nullptr) return false;
  order = node->value;
  return true;
}

bool AI::IsUnitOnAttackOrder(const MapUnit& unit) const {
  return IsAttackOrderType(OrderTypeOf(unit.item)) || IsAttackOrderType(OrderTypeOf(unit.Organization()));
}

bool AI::IsUnitOnDefendOrder(const MapUnit& unit) const {
  return IsDefendOrderType(OrderTypeOf(unit.item)) || IsDefendOrderType(OrderTypeOf(unit.Organization()));
}

bool AI::HoldsMarkedObjective(int x, int y, int side) const {
  if (x == -1 || y == -1 || !objectives.Contains(x, y) || !IsSide(side)) return false;
  const Objective& objective = objectives.At(x, y);
  return objective.holder >= 0 && objective.value[side] == -1 && Nations().NationSide(objective.holder) == side;
}

void AI::AddHexToOrders(int x, int y, int side) {
  if (HexSide(x, y, Forces::IsBreachedFortHex(x, y) ? 1 : 0) != side) return;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    orderLists.AddUnitToOrder(node->value, HexCoor(x, y));
  }
}

void AI::AddSideToOrders(int side) {
  ForEachHex([this, side](int x, int y) { AddHexToOrders(x, y, side); });
}

void AI::RefreshSideOrders(int side) {
  orderLists.ResetAreas(side);
  AddSideToOrders(side);
}

void AI::RecomputeOrderArea(AiOrder& order, int side) {
  order.area = HexArea();
  ForEachHex([&](int x, int y) {
    if (!HasSideUnits(x, y, side)) return;
    for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
      const MapUnit& unit = node->value;
      if (!order.Covers(unit)) continue;
      order.area.Extend(x, y);
      if (unit.IsCommander()) order.SetLeader(unit, HexCoor(x, y));
    }
  });
}

void AI::AddArrivedUnitsToOrders() {
  for (const UnitGroup& group : ArrivedList(turnState.side)) {
    for (const MapUnit& unit : group.units) orderLists.AddUnitToOrder(unit, group.hex);
  }
}

bool AI::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  UnsavedState kept;
  SetAside(kept);
  if (!Scenario::OpenScenario(in, report, lists)) {
    PutBack(kept);
    return false;
  }
  // The orders named the items of the order of battle just replaced.
  ResetOrders();
  targetHexGrid.Clear();
  return true;
}

CharString AI::NextPhase(CharString& report, PhaseReportLists& lists) {
  const CharString text = AdvancePhase(report, lists);
  const int side = turnState.side;
  const int other = OtherSide(side);
  // With turns split into phases the order areas are refreshed only in the phases that need them.
  if (!ruleFlags.Has(OptionalRule::ManualDefensiveFire) && orderLists.HasOrders(side)) RefreshSideOrders(side);
  switch (turnState.phase) {
    case kMovementPhase:
      targetHexGrid.Clear();
      if (orderLists.HasOrders(side)) AddArrivedUnitsToOrders();
      break;
    case kDefensiveFirePhase:
      if (orderLists.HasOrders(other)) RefreshSideOrders(other);
      break;
    case kMeleePhase:
      if (orderLists.HasOrders(other)) RefreshSideOrders(other);
      if (orderLists.HasOrders(side)) RefreshSideOrders(side);
      break;
    default:
      break;
  }
  if (orderLists.HasOrders(side)) {
    orderLists.SortByScriptValue(side);
    currentOrder = orderLists.orders[side].Head();
    StartAreaScan();
  } else {
    currentOrder = nullptr;
    scanHex = HexCoor();
  }
  return IsAutomaticWithFow(side) ? CharString() : text;
}

AiSectionLimits AI::BattleSectionLimits(const std::istream& in) const {
  // Every name holds the empty text: the list is every item of the order of battle.
  LinkedList<Item*> items;
  orderOfBattle->FindByName(CharString(""), items);
  // The game's read counts the lines of the stream it hands on.
  const auto* lines = dynamic_cast<const CountingStreamBuffer*>(in.rdbuf());
  return AiSectionLimits{.items = *orderOfBattle,
                         .fileVersion = fileVersionAsRead,
                         .mapWidth = grid.Width(),
                         .mapHeight = grid.Height(),
                         .maxEntries = items.Count(),
                         .fileName = readingFileName.c_str(),
                         .lines = lines};
}

void AI::WriteLaterSections(std::ostream& out) const {
  const int side = turnState.side;
  const int position = IsSide(side) ? orderLists.orders[side].IndexOf(currentOrder) : 0;
  WriteAiBattleSection(out, orderLists.orders, position, scanHex, *orderOfBattle);
}

AI::LaterSection AI::FindLaterSection(std::istream& in, const char* section) {
  if ((in >> std::ws).peek() != std::char_traits<char>::eof()) return LaterSection::Present;
  if (fileVersionAsRead < kCurrentBattleVersion) return LaterSection::Absent;
  readErrorText = (std::string("the file ends before ") + section).c_str();
  return LaterSection::CutShort;
}

bool AI::ReadLaterSections(std::istream& in) {
  if (const LaterSection found = FindLaterSection(in, "the computer opponent's orders");
      found != LaterSection::Present) {
    ResetOrders();
    return found == LaterSection::Absent;
  }
  const AiSectionLimits limits = BattleSectionLimits(in);
  AiBattleSection section;
  std::string reason;
  if (!ReadAiBattleSection(in, limits, section, reason)) {
    // The orders named items of the order of battle just replaced: the game's read puts
    // them back with the game it restores.
    ResetOrders();
    readErrorText = reason.c_str();
    return false;
  }
  // The current order is found again by its item: orders dropped on reading and the sort
  // below move it from its written position.
  const int phasing = turnState.side;
  const AiOrder* written = section.WrittenOrder(phasing, section.currentPosition);
  const Item* currentItem = written != nullptr ? written->organization : nullptr;
  ResetOrders();
  for (int side = 0; side < 2; ++side) {
    orderLists.orders[side] = section.orders[side];
    orderLists.SortByScriptValue(side);
  }
  if (currentItem != nullptr) currentOrder = orderLists.FindOrder(currentItem);
  scanHex = section.scanHex;
  scanDirection = currentOrder != nullptr ? ScanDirection(currentOrder->value) : 0;
  return true;
}
