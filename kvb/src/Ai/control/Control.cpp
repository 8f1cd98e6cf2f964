#include "kvb/src/Ai/control/Control.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/addons/Logging.h"
#include "common/xmfc/DocumentFile.h"
#include "kvb/src/Ai/battlefile/AiBattleSection.h"
#include "kvb/src/Ai/battlefile/ControlBattleSection.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

Control::Control() = default;

Control::~Control() = default;

bool Control::WriteBattle(std::ostream& out) const { return AIMove::WriteBattle(out); }

// The queued orders' lines do not carry their script values, reasons and flank hexes: a
// failed read, which reads the game back from its text, gets them back here.
bool Control::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  const std::vector<AiOrderExtras> queueExtras = KeepOrderExtras(orderQueue);
  if (!AIMove::ReadBattle(in, errorText, upgrade)) {
    PutBackOrderExtras(orderQueue, queueExtras);
    return false;
  }
  if (ControlMode(turnState.side) != kManualControl) {
    PrepareComputerTurn();
    SummarizeSide(turnState.side);
  }
  return true;
}

void Control::WriteLaterSections(std::ostream& out) const {
  AIMove::WriteLaterSections(out);
  const std::array<bool, 2> fog{IsAutomaticWithFow(0), IsAutomaticWithFow(1)};
  WriteControlBattleSection(out, controlMode, fog, manualLeaders, orderQueue, *orderOfBattle);
}

// The section is read whole before the game takes it; on a refusal the game's read puts
// the whole game back, this section included.
bool Control::ReadLaterSections(std::istream& in) {
  if (!AIMove::ReadLaterSections(in)) return false;
  ControlBattleSection section;
  // A battle of an older version may end here: both sides manual, nothing queued.
  if (const LaterSection found = FindLaterSection(in, "the control of the sides"); found != LaterSection::Present) {
    TakeControlSection(section);
    return found == LaterSection::Absent;
  }
  std::string reason;
  if (!ReadControlBattleSection(in, BattleSectionLimits(in), section, reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  TakeControlSection(section);
  return true;
}

void Control::TakeControlSection(const ControlBattleSection& section) {
  controlMode = section.modes;
  for (int side = 0; side < 2; ++side) {
    SetFogOfWar(side, section.fogOfWar[side]);
    manualLeaders[side] = section.leaders[side];
  }
  orderQueue = section.queue;
}

bool Control::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  return OpenScenario(in, report, lists, {kManualControl, kManualControl}, {false, false});
}

bool Control::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists, std::array<int, 2> modes,
                           std::array<bool, 2> fogOfWar) {
  // A scenario that does not open leaves the game, its control included, as it was.
  const std::array<int, 2> previousModes = controlMode;
  const std::array<bool, 2> previousFog{IsAutomaticWithFow(0), IsAutomaticWithFow(1)};
  const std::array<LeaderList, 2> previousLeaders = manualLeaders;
  for (int side = 0; side < 2; ++side) {
    controlMode[side] = modes[side];
    SetFogOfWar(side, fogOfWar[side]);
    manualLeaders[side].Clear();
  }
  if (!AIMove::OpenScenario(in, report, lists)) {
    controlMode = previousModes;
    for (int side = 0; side < 2; ++side) SetFogOfWar(side, previousFog[side]);
    manualLeaders = previousLeaders;
    return false;
  }
  // The queued orders named the order of battle just replaced.
  orderQueue.Clear();
  if (ControlMode(turnState.side) != kManualControl) {
    DeleteOrderLog();
    PrepareAndPlan();
  }
  return true;
}

// The turn state has already moved on, so the side phasing now is the one the new phase
// belongs to: a manual side loses its computer orders; a computer side is planned for as
// its turn begins (or when it holds no orders), and otherwise has its summaries refreshed.
// Then the queue passes the plan down and runs its closing passes, as after every phase
// advance; when it stops at a leader the player keeps, that order waits at the queue's
// tail until the Movement phase's step loop asks the queue again (the headless loop keeps
// the gathered orders as they are).
CharString Control::NextPhase(CharString& report, PhaseReportLists& lists) {
  const int side = turnState.side;
  if (ControlMode(side) == kManualControl) ClearSideOrders(side);
  const CharString text = AIMove::NextPhase(report, lists);
  if (ControlMode(side) == kManualControl) return text;
  PrepareComputerTurn();
  if (turnState.phase != kMovementPhase && orderLists.HasOrders(side)) {
    SummarizeSide(side);
  } else {
    PlanSide();
  }
  PassOrdersDown();
  return text;
}

bool Control::ReadBattleFile(const CharString& path, bool upgrade) {
  return ReadDocumentFile(path, false, [&](std::istream& in, std::string& why) {
    CharString errorText;
    if (ReadBattle(in, errorText, upgrade)) return DocumentRead::Read;
    why = errorText.str();
    return DocumentRead::BadData;
  });
}

bool Control::SaveBattleFile(const CharString& path) const {
  return WriteDocumentFile(path, false, [&](std::ostream& out) { return WriteBattle(out); });
}

void Control::SetManual(int side) { ApplyControl(side, kManualControl, false, LeaderList()); }

void Control::SetCommandControl(int side, const LeaderList& leaders) {
  ApplyControl(side, kCommandControl, false, leaders);
}

void Control::SetAutomatic(int side, bool fogOfWar) { ApplyControl(side, kAutomaticControl, fogOfWar, LeaderList()); }

void Control::ApplyControl(int side, int mode, bool fogOfWar, const LeaderList& leaders) {
  if (!IsSide(side)) return;
  controlMode[side] = mode;
  SetFogOfWar(side, fogOfWar);
  manualLeaders[side] = leaders;
  ClearSideOrders(side);
  if (mode != kManualControl && side == turnState.side) PrepareAndPlan();
}

void Control::ResetControl() {
  ResetTurnState();
  aiRunning = false;
  for (int side = 0; side < 2; ++side) {
    controlMode[side] = kManualControl;
    SetFogOfWar(side, false);
    manualLeaders[side].Clear();
  }
  orderQueue.Clear();
}

void Control::PrepareAndPlan() {
  PrepareComputerTurn();
  PlanSide();
  PassOrdersDown();
}

// A new game starts a new order log.
void Control::DeleteOrderLog() const {
  std::error_code ignored;
  std::filesystem::remove(LogFilePath(LogDestination::AiLog), ignored);
}

bool Control::IsFullyAutomatic(int side) const {
  return IsSide(side) && ControlMode(side) != kManualControl && manualLeaders[side].IsEmpty();
}

CharString Control::StatusText(CharString& text) {
  AIMove::StatusText(text);
  if (ControlMode(turnState.side) != kManualControl) text = text + " A/I Control";
  return text;
}

bool Control::IsManualLeader(const Item* item) const {
  if (!item || !IsSide(turnState.side)) return false;
  const LeaderList& leaders = manualLeaders[turnState.side];
  return std::find(leaders.begin(), leaders.end(), item) != leaders.end();
}

bool Control::IsUnderManualLeader(const Item* item) const {
  if (!item || !IsSide(ItemSide(item)) || manualLeaders[ItemSide(item)].IsEmpty()) return false;
  for (const Item* ancestor = item->Parent(); ancestor; ancestor = ancestor->Parent()) {
    const AiOrderLists::OrderNode* order = orderLists.FindOrder(ancestor);
    if (order && IsManualLeader(order->value.leader.item)) return true;
  }
  return false;
}

HexCoor Control::SummarizeSide(int side) {
  if (!IsSide(side)) return kNoHex;
  orderLists.RebuildSummaries(side);
  if (const LinkedList<AiScriptOrder>* entries = CurrentScriptOrders()) {
    for (const AiScriptOrder& entry : *entries) {
      if (IsDueUnitScriptEntry(entry, side)) orderLists.EnsureSummary(entry.item);
    }
  }
  long sumX = 0;
  long sumY = 0;
  int combatUnits = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        if (UnitSide(unit) != side) continue;
        orderLists.AddUnitToSummaries(unit, {x, y}, false);
        if (KindOf(unit) != ItemKind::Unit || unit.Has(kUncrewed)) continue;
        sumX += x;
        sumY += y;
        ++combatUnits;
      }
    }
  }
  for (const UnitGroup& group : ArrivedList(side)) {
    if (!grid.IsOnMap(group.hex.x, group.hex.y)) continue;
    for (const MapUnit& unit : group.units) orderLists.AddUnitToSummaries(unit, group.hex, true);
  }
  orderLists.PropagateAndRefresh(side);
  if (combatUnits == 0) return kNoHex;
  return {static_cast<int>(sumX / combatUnits), static_cast<int>(sumY / combatUnits)};
}
