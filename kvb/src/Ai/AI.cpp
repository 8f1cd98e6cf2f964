#include "kvb/src/Ai/AI.h"

#include <algorithm>

#include "kvb/src/Units/tables/PdtTable.h"

AI::AI() : parameters(AiParameters::FromDataFile()) { AllocGrids(); }

AI::~AI() = default;

// The game model writes the computer opponent's section after its own (WriteLaterSections).
bool AI::WriteBattle(std::ostream& out) const { return Forces::WriteBattle(out); }

// A battle reads whole or not at all: the game model reads the computer opponent's section
// within its own read (ReadLaterSections), which puts the whole game back on a failure.
bool AI::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  return Scenario::ReadBattle(in, errorText, upgrade);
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
}

void AI::SetAutomaticWithFow(int side, bool on) {
  if (side == 0 || side == 1) fogOfWar_[side] = on;
}

int AI::ScaleDistance(int distance) const {
  const bool siege = GetPdtTable() != nullptr && GetPdtTable()->IsSiegeScenario();
  return ::ScaleDistance(distance, scaleSwitch, siege);
}

int AI::ProximityRange() const { return std::clamp(ScaledParameter(kAiProximityRange), 0, ProximityGrids::kMaxRange); }
