#include "kvb/src/Ai/AI.h"

#include <algorithm>

#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The computer opponent's parameters by index, as built in.
constexpr std::array<int, 27> kBuiltInAiParameters = {2,  4,  20, 10, 2, 300, 5,  80, 5,  50, 40, 50, 10, 10,
                                                      6,  4,  6,  4,  10, 10, 10, 10, 15, 15, 0,  50, 66};

}  // namespace

AI::AI() { AllocGrids(); }

AI::~AI() = default;

bool AI::WriteBattle(std::ostream& out) const { return Forces::WriteBattle(out); }

bool AI::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  if (!Scenario::ReadBattle(in, errorText, upgrade)) return false;
  ForgetOrders();
  return true;
}

bool AI::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  if (!Scenario::OpenScenario(in, report, lists)) return false;
  ForgetOrders();
  return true;
}

void AI::ForgetOrders() {
  for (auto& orders : orderLists.orders) orders.Clear();
  currentOrder = nullptr;
  scanHex = HexCoor();
}

CharString AI::NextPhase(CharString& report, PhaseReportLists& lists) { return AdvancePhase(report, lists); }

bool AI::Read(CharString& errorText) {
  FreeGrids();
  const bool read = Column::Read(errorText);
  AllocGrids();
  return read;
}

void AI::AllocGrids() {
  proximityGrids_.Allocate(grid.Width(), grid.Height());
  targetHexGrid.Allocate(grid.Width(), grid.Height());
}

void AI::FitGridsToMap() {
  if (targetHexGrid.Width() != grid.Width() || targetHexGrid.Height() != grid.Height()) AllocGrids();
}

void AI::FreeGrids() {
  proximityGrids_.Free();
  targetHexGrid.Free();
}

void AI::SetAutomaticWithFow(int side, bool on) {
  if (side == 0 || side == 1) fogOfWar_[side] = on;
}

int AI::AiParameter(int index) const {
  return index >= 0 && index < static_cast<int>(kBuiltInAiParameters.size()) ? kBuiltInAiParameters[index] : 0;
}

int AI::ScaleDistance(int distance) const {
  const bool siege = GetPdtTable() != nullptr && GetPdtTable()->IsSiegeScenario();
  return scaleSwitch == 1 && !siege ? 2 * distance : distance;
}

int AI::ProximityRange() const { return std::clamp(ScaleDistance(AiParameter(2)), 0, ProximityGrids::kMaxRange); }
