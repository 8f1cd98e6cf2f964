#include "kvb/src/Units/Forces.h"

#include <algorithm>
#include <string>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/MapFileReader.h"
#include "kvb/src/Units/NationTable.h"
#include "kvb/src/Units/ReinforcementEntry.h"
#include "kvb/src/Units/ReleaseEntry.h"
#include "kvb/src/Units/ScenarioDataFile.h"
#include "kvb/src/Units/UnitGroup.h"
#include "kvb/src/Units/WithdrawalEntry.h"
#include "kvb/src/Units/WithdrawnUnit.h"

namespace {

constexpr int kInitialAiPosture = 2;
constexpr int kMediumDefensiveFire = 1;
constexpr std::uint32_t kFullScriptWeight = 100;
constexpr int kMinimumLossTables = 3;

}  // namespace

Forces::Forces()
    : softDamage(std::make_unique<LoadDamageTable>()), hardDamage(std::make_unique<LoadDamageTable>()) {
  aiPosture.fill(kInitialAiPosture);
  autoDefensiveFire.fill(kMediumDefensiveFire);
  ResetAiScripts();
  AllocateHexTables();
}

Forces::~Forces() = default;

bool Forces::IsFullyAutomatic(int /*side*/) const { return false; }

void Forces::MoveMarchPartner(int /*partnerX*/, int /*partnerY*/, int /*leftX*/, int /*leftY*/, UnitNode* /*partner*/) {}

CharString Forces::StatusText(CharString& text) {
  const int side = turnState.side;
  const CharString sideName = side == 0 || side == 1 ? sideNames[side] : CharString("Unknown");
  text = turnState.date.Text() + ", " + sideName + " " + turnState.Text(TurnModeOf(ruleFlags));
  return text;
}

bool Forces::HasUnits(int x, int y) const { return !unitStacks[x][y].IsEmpty(); }

int Forces::ControlMode(int /*side*/) const { return 0; }

HexCoor Forces::AiTargetHex(int /*x*/, int /*y*/) const { return HexCoor(); }

int Forces::AiDistanceLimit2(int /*side*/) const { return 0; }

int Forces::AiDistanceLimit3(int /*side*/) const { return 0; }

int Forces::AiDistanceLimit1(int /*side*/) const { return 0; }

int Forces::AiPercentLimit1() const { return 100; }

int Forces::AiPercentLimit2() const { return 100; }

int Forces::EnemyDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

bool Forces::IsAutomaticWithFow(int /*side*/) const { return false; }

void Forces::SpotFromHex(int /*x*/, int /*y*/, int /*side*/, int /*range*/) {}

int Forces::NearestVisibleUnitDistance(int /*x*/, int /*y*/, int /*side*/, int /*range*/) { return 0; }

bool Forces::Read(CharString& errorText) {
  bool ok = true;
  if (mapFileName.Length() > 0) ok = ReadMapFile(errorText);
  AllocateHexTables();
  return ok;
}

void Forces::CollectReachableHexes(int /*x*/, int /*y*/, int /*costLimit*/, LinkedList<HexCoor>& /*hexes*/) {}

bool Forces::ReadMapFile(CharString& errorText) {
  ScenarioDataFile file("Map", mapsFolder, mapFileName);
  if (!file.Open(errorText, std::ios::binary)) return false;
  MapFileReader reader{MapReadOptions()};
  if (!reader.Read(file.Stream(), file.Path(), grid)) {
    file.AppendReadFailure(errorText, reader.Error());
    return false;
  }
  return true;
}

template <class Visit>
void Forces::ForEachHexTable(Visit visit) {
  visit(unitStacks);
  visit(meleeMarks);
  for (HexTable<int>& grid : spotted) visit(grid);
  visit(objectives);
  for (HexTable<int>& losses : lossTables) visit(losses);
  visit(breastworks);
  visit(supplySourceSide);
  visit(bridges);
  for (HexTable<FortStructure>* structures : FortTables()) visit(*structures);
  visit(archerStakes);
  visit(hexFlags);
  visit(ladders);
}

std::array<HexTable<FortStructure>*, 5> Forces::FortTables() { return {&wallsA, &wallsB, &gates, &towersA, &towersB}; }

void Forces::AllocateHexTables() {
  const int width = grid.Width();
  const int height = grid.Height();
  ForEachHexTable([&](auto& table) { table.Allocate(width, height); });
  // Only the loss tables of the title's nations are kept.
  for (int nation = LossTableCount(); nation < kMaxNations; ++nation) lossTables[nation].Free();
}

void Forces::FreeHexTables() {
  ForEachHexTable([](auto& table) { table.Free(); });
}

int Forces::LossTableCount() const { return std::max(kMinimumLossTables, Nations().NationCount()); }

void Forces::ResetGameState() {
  heldFileVersion = kCurrentBattleVersion;
  title = "";
  ruleFlags = 0;
  scaleSwitch = 0;
  turnState.Reset();
  lossCounts.Clear();
  lossPoints.Clear();
  unitStacks.Clear();
  for (HexTable<int>& grid : spotted) grid.Clear();
  ResetObjectives();
  supplySourceSide.Clear();
  for (HexTable<int>& losses : lossTables) losses.Clear();
  breastworks.Clear();
  archerStakes.Clear();
  bridges.Clear();
  for (HexTable<FortStructure>* structures : FortTables()) structures->Clear();
  hexFlags.Clear();
  meleeMarks.Clear();
  // The ladders stay until the next map load replaces the tables.
  reinforcements.Clear();
  for (LinkedList<UnitGroup>& groups : arrivedGroups) groups.Clear();
  releases.Clear();
  withdrawals.Clear();
  withdrawnUnits.Clear();
  victoryThresholds.fill(0);
  supplyPoints.fill(0);
  aiPosture.fill(0);
  secondNationValues.fill(0);
  aiFlags = 0;
  advantage = 0;
  tallies.Clear();
  ResetAiScripts();
  exitedUnits.Clear();
  eliminatedUnits.Clear();
  groundState = 0;
  weatherPeriod = 0;
  autoDefensiveFire.fill(kMediumDefensiveFire);
}

void Forces::ResetObjectives() {
  objectives.ForEach([](Objective& objective) { objective.ResetHolding(); });
}

void Forces::ResetAiScripts() {
  AiScript script;
  script.name = AiScriptName(0);
  script.weight = kFullScriptWeight;
  aiScripts.assign(1, script);
  chosenAiScript = 0;
}

CharString Forces::AiScriptName(int index) { return CharString("AI Script #" + std::to_string(index + 1)); }
