#include "kvb/src/Ai/layer/AI.h"

#include <cstddef>
#include <vector>

#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

AI::AI() : parameters(AiParameters::FromDataFile()) { AllocGrids(); }

AI::~AI() = default;

// The game model writes the computer opponent's section after its own (WriteLaterSections).
bool AI::WriteBattle(std::ostream& out) const { return Forces::WriteBattle(out); }

// A battle reads whole or not at all: the game model reads the computer opponent's section
// within its own read (ReadLaterSections), which puts the whole game back on a failure;
// what the file does not carry is put back here.
bool AI::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  UnsavedState kept;
  SetAside(kept);
  if (Scenario::ReadBattle(in, errorText, upgrade)) return true;
  PutBack(kept);
  return false;
}

void AI::SetAside(UnsavedState& kept) {
  for (int side = 0; side < 2; ++side) kept.orders[side] = KeepOrderExtras(orderLists.orders[side]);
  SetAsideSummaries(kept);
  kept.scanDirection = scanDirection;
  kept.areaNearestEnemy = areaNearestEnemy;
  kept.areaFarthestEnemy = areaFarthestEnemy;
  kept.targetHexGrid.Swap(targetHexGrid);
  kept.proximityGrids.Swap(proximityGrids_);
  kept.distanceMaps.swap(distanceMaps_);
}

// The restored game read its orders back in the order they were written, so the order
// lists match the kept ones position by position.
void AI::PutBack(UnsavedState& kept) {
  for (int side = 0; side < 2; ++side) PutBackOrderExtras(orderLists.orders[side], kept.orders[side]);
  PutBackSummaries(kept);
  scanDirection = kept.scanDirection;
  areaNearestEnemy = kept.areaNearestEnemy;
  areaFarthestEnemy = kept.areaFarthestEnemy;
  targetHexGrid.Swap(kept.targetHexGrid);
  proximityGrids_.Swap(kept.proximityGrids);
  distanceMaps_.swap(kept.distanceMaps);
}

void AI::SetAsideSummaries(UnsavedState& kept) const {
  for (const AiOrgSummary& summary : orderLists.summaries.Summaries()) {
    kept.summaries.push_back({summary, ItemPathText(*orderOfBattle, summary.organization).str(),
                              ItemPathText(*orderOfBattle, summary.leader.item).str()});
  }
}

// The summaries name the items of the restored order of battle found at the kept paths.
void AI::PutBackSummaries(UnsavedState& kept) {
  orderLists.summaries.Clear();
  for (UnsavedState::KeptSummary& entry : kept.summaries) {
    entry.summary.organization = orderOfBattle->FindByPath(entry.organizationPath);
    entry.summary.leader.item = orderOfBattle->FindByPath(entry.leaderPath);
    orderLists.summaries.Append(entry.summary);
  }
}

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
  // The step-distance maps answered for the map being replaced.
  distanceMaps_.fill(StepDistanceMap());
  for (auto& sources : distanceSources_) sources.clear();
}

void AI::SetAutomaticWithFow(int side, bool on) {
  if (IsSide(side)) fogOfWar_[side] = on;
}

int AI::ScaleDistance(int distance) const {
  const bool siege = GetPdtTable() != nullptr && GetPdtTable()->IsSiegeScenario();
  return ::ScaleDistance(distance, scaleSwitch, siege);
}
