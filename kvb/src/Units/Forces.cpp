/*
 * Holds the forces on the map: it reads the map and order of battle, clears the state of a game,
 * and moves units between the hex stacks. Read frees the hex tables, reads the files and allocates
 * the tables again, and units that point at old items are dropped before new ones are read.
 * MoveSelection turns stack positions into nodes, gives the units their places, and then moves
 * them one by one as copies. Many of the methods for AI, spotting and control give fixed neutral
 * answers at this layer.
 */
#include "kvb/src/Units/Forces.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/mapfile/MapFileReader.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/tables/ScenarioDataFile.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

constexpr int kInitialAiPosture = 2;
constexpr std::uint32_t kFullScriptWeight = 100;

}  // namespace

Forces::Forces() {
  // A failed read does not stop construction: the error text is kept, and ReadOrderOfBattleFile
  // tries again.
  ReadDataTables();
  aiPosture.fill(kInitialAiPosture);
  autoDefensiveFire.fill(kAutoFireHalf);
  ResetAiScripts();
  AllocateHexTables();
}

Forces::~Forces() { FreeHexTables(); }

bool Forces::IsFullyAutomatic(int /*side*/) const { return false; }

void Forces::MoveMarchPartner(int /*partnerX*/, int /*partnerY*/, int /*leftX*/, int /*leftY*/, UnitNode* /*partner*/) {}

CharString Forces::StatusText(CharString& text) {
  text = turnState.date.Text() + ", " + SideName(turnState.side) + " " + turnState.Text(TurnModeOf(ruleFlags));
  return text;
}

// Zero and below name no unit, which lets MoveSelection write 0 for a unit that did not move.
UnitNode* UnitAtPosition(const UnitStack& stack, int position) { return position > 0 ? stack.At(position) : nullptr; }

bool Forces::HasUnits(int x, int y) const { return !unitStacks.At(x, y).IsEmpty(); }

int Forces::ControlMode(int /*side*/) const { return kManualControl; }

HexCoor Forces::AiTargetHex(int /*x*/, int /*y*/) const { return HexCoor(); }

int Forces::AiDistanceLimit2(int /*side*/) const { return 0; }

int Forces::AiDistanceLimit3(int /*side*/) const { return 0; }

int Forces::AiDistanceLimit1(int /*side*/) const { return 0; }

int Forces::AiPercentLimit1() const { return 100; }

int Forces::AiPercentLimit2() const { return 100; }

int Forces::EnemyDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

bool Forces::IsAutomaticWithFow(int /*side*/) const { return false; }

void Forces::SpotFromHex(int /*x*/, int /*y*/, int /*side*/, int /*range*/) {}

int Forces::NearestVisibleUnitDistance(int /*x*/, int /*y*/, int /*side*/, int /*range*/) const { return 0; }

bool Forces::Read(CharString& errorText) {
  // The old map's tables go before the new map is read.
  FreeHexTables();
  bool ok = true;
  // An empty name skips its file and counts as success. A failed map does not end the read: the
  // order of battle is still tried, and the result stays false.
  if (mapFileName.Length() > 0) ok = ReadMapFile(errorText);
  if (oobFileName.Length() > 0 && !ReadOrderOfBattleFile(errorText)) {
    ok = false;
    grid.Reset();  // no map stays without the forces that belong on it
  }
  // This runs after a failure too, because the tables were freed at the start and the object must
  // not be left without them.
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

bool Forces::ReadOrderOfBattleFile(CharString& errorText) {
  ScenarioDataFile file("OOB", oobsFolder, oobFileName);
  if (!file.Open(errorText)) return false;
  // The tables come before anything is forgotten, so a failure here leaves the present units and
  // lists as they were.
  if (!ReadDataTables()) {
    file.AppendReadFailure(errorText, dataTablesError_.str());
    return false;
  }
  // From here on a failed read leaves the lists and stacks empty, not filled with units of the
  // former order of battle.
  ForgetOrderOfBattleItems();
  CharString reason;
  if (!orderOfBattle->Read(file.Stream(), reason)) {
    file.AppendReadFailure(errorText, file.Path() + ", " + reason.str());
    return false;
  }
  return true;
}

bool Forces::ReadDataTables() {
  // Tables once read well are not read again. A kept error or an empty weapon list makes the next
  // call try afresh.
  if (dataTablesError_.Length() == 0 && !orderOfBattle->Weapons().IsEmpty()) return true;
  dataTablesError_ = "";
  if (orderOfBattle->ReadDataTables(std::filesystem::path(GameHome()) / dataFolder.str(), dataTablesError_)) return true;
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileData, FWN_HERE, "%s", dataTablesError_.c_str());
  return false;
}

void Forces::ForgetOrderOfBattleItems() {
  for (UnitStack* units : {&exitedUnits, &eliminatedUnits, &keptUnits}) units->Clear();
  reinforcements.Clear();
  for (LinkedList<UnitGroup>& groups : arrivedGroups) groups.Clear();
  releases.Clear();
  withdrawals.Clear();
  withdrawnUnits.Clear();
  tallies.Clear();
  ResetAiScripts();
  // This is a bare item pointer taken from a moving unit, so it must not outlive the items.
  movingMarchItem = nullptr;
  unitStacks.Clear();
}

// Puts the game state back to its starting values but leaves the grid, the file names and the
// order of battle alone.
void Forces::ResetGameState() {
  heldFileVersion = kCurrentBattleVersion;
  title = "";
  ruleFlags = OptionalRules();
  scaleSwitch = 0;
  turnState.Reset();
  lossCounts.Clear();
  lossPoints.Clear();
  unitStacks.Clear();
  for (HexTable<int>& spottedGrid : spotted) spottedGrid.Clear();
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
  gunSupplySetAside.fill(0);
  // The posture becomes 0 here, not the initial value the constructor gives.
  aiPosture.fill(0);
  secondNationValues.fill(0);
  aiFlags = 0;
  advantage = 0;
  tallies.Clear();
  ResetAiScripts();
  exitedUnits.Clear();
  eliminatedUnits.Clear();
  groundState = kUnfrozenGround;
  weatherPeriod = kNoWeatherPeriod;
  autoDefensiveFire.fill(kAutoFireHalf);
}

void Forces::ResetObjectives() {
  objectives.ForEach([](Objective& objective) { objective.ResetHolding(); });
}

void Forces::ResetAiScripts() {
  AiScript script;
  script.name = AiScriptName(0);
  script.weight = kFullScriptWeight;
  // The list is left with exactly one script, so the chosen index 0 is valid.
  aiScripts.assign(1, script);
  chosenAiScript = 0;
}

// Indexes count from 0 and names from 1: index 0 gives "AI Script #1".
CharString Forces::AiScriptName(int index) { return CharString("AI Script #" + std::to_string(index + 1)); }

// Stacks.

void Forces::MoveSelection(int fromX, int fromY, int toX, int toY, int* positions, int count) {
  // With either hex off the map nothing moves, and the zeroed positions tell the caller so.
  if (!unitStacks.Contains(fromX, fromY) || !unitStacks.Contains(toX, toY)) {
    std::fill(positions, positions + count, 0);
    return;
  }
  UnitStack& source = unitStacks[fromX][fromY];
  UnitStack& destination = unitStacks[toX][toY];
  // Every unit is looked up before anything moves; a position that names no unit, or a
  // unit already named, moves nothing.
  std::vector<UnitNode*> selected(count, nullptr);
  std::vector<MapUnit*> moving;
  for (int i = 0; i < count; ++i) {
    UnitNode* node = UnitAtPosition(source, positions[i]);
    // Naming one unit twice must not move it twice, since its node is gone after the first move.
    if (!node || std::find(selected.begin(), selected.end(), node) != selected.end()) continue;
    selected[i] = node;
    moving.push_back(&node->value);
  }
  const HexDirection move(fromX, fromY, toX, toY);
  // The pointers lead to the units still in the source stack, so the places must be set before the
  // copies below are taken. The movers are also not yet in the target, so PlacesInHex finds only
  // the units already there.
  AssignPlaces(moving, toX, toY, false);

  std::vector<const UnitNode*> moved(count, nullptr);
  for (int i = 0; i < count; ++i) {
    UnitNode* node = selected[i];
    if (!node) continue;
    // This comes before the copy, so that whatever it changes in the node's unit travels along.
    if (engineVariant == kSiegeEngineVariant) UpdateFortPositions(node, fromX, fromY, toX, toY);
    MapUnit unit = node->value;
    const bool siegeTower = IsSiegeTower(unit);
    // Only units in travel formation outside a tower, ships and leaders turn with the step. A
    // siege tower keeps its facing even when it meets one of these tests.
    if (!siegeTower && ((unit.InTravelFormation() && !unit.Has(kInTower)) || unit.IsShip() || unit.IsLeader())) {
      unit.facing = TurnToward(unit.facing, move);
    }
    unit.Clear(kRepairing);
    unit.Clear(kMining);
    unit.Set(kMoved);

    UnitNode* partner = nullptr;
    HexCoor partnerHex;
    if (unit.Has(kColumnOfMarch)) {
      movingMarchItem = unit.item;
      if (unit.Has(kMarchLeader)) {
        // The partner is looked up while the node is still in the source stack; after the removal
        // the node can no longer be used.
        partner = FindMarchPartner(node, fromX, fromY, partnerHex);
        if (partner) partnerFound = true;
      } else {
        partnerFound = false;
      }
    }
    source.Remove(node);
    // At a standing gate each unit goes to the top, and a siege tower does so anywhere. Several
    // units put on top one after another end in reverse order.
    moved[i] = IsGateStanding(toX, toY) || siegeTower ? destination.Prepend(unit) : destination.Append(unit);

    // A partner already in either hex needs no separate move, and columnMoveFlag holds back the
    // call for one farther off.
    const bool partnerElsewhere = partnerHex != HexCoor(fromX, fromY) && partnerHex != HexCoor(toX, toY);
    if (partner && partnerElsewhere && !columnMoveFlag) {
      MoveMarchPartner(partnerHex.x, partnerHex.y, fromX, fromY, partner);
    }
  }
  // Units put at the top of the stack shift the others, so the positions are read back.
  for (int i = 0; i < count; ++i) positions[i] = moved[i] ? destination.IndexOf(moved[i]) : 0;
}

void Forces::EliminateUnit(int x, int y, UnitNode* unit) {
  // The copy must be taken first, because the pointer leads into the stack that drops the unit on
  // the next line.
  eliminatedUnits.Append(unit->value);
  unitStacks[x][y].Remove(unit);
}

namespace {

// Steps are turns from the base direction, where 3 is straight behind. Formed infantry tries its
// own front, then the rear, then the sides.
constexpr std::array<int, 6> kFormedInfantryTurns = {0, 3, -1, 1, -2, 2};
constexpr std::array<int, 6> kOddGroupTurns = {0, -1, 1, -2, 2, 3};
// An even group starts beside the base direction: two units with the same facing in an empty hex
// take -1 and 1 and leave 0 free. Three such units use the odd table and take 0, -1 and 1.
constexpr std::array<int, 6> kEvenGroupTurns = {-1, 1, -2, 2, 0, 3};

// The first free place among the turns of the base direction; None when all are taken.
HexDirection FreePlace(HexDirection base, const std::array<int, 6>& turns, DirectionSet taken) {
  for (int steps : turns) {
    const HexDirection candidate = base.Rotate(steps);
    if (candidate.IsSingle() && !taken.Contains(candidate)) return candidate;
  }
  return HexDirection::None;
}

const std::array<int, 6>& PlaceTurns(const MapUnit& unit, int groupSize) {
  // The group size does not matter for formed infantry.
  if (unit.IsFormedInfantry()) return kFormedInfantryTurns;
  return groupSize % 2 == 1 ? kOddGroupTurns : kEvenGroupTurns;
}

}  // namespace

void Forces::AssignPlaces(std::span<MapUnit* const> units, int x, int y, bool opposite) {
  // Leaders and other units are placed in separate passes with separate sets of taken places, so a
  // leader may share a direction with a unit.
  for (const bool leaders : {true, false}) {
    const auto inClass = [leaders](const MapUnit* unit) { return unit->IsLeader() == leaders; };
    // The size counts only the given units of this class, not those already standing in the hex;
    // the latter show up just as taken places.
    const int groupSize = static_cast<int>(std::count_if(units.begin(), units.end(), inClass));
    DirectionSet taken = PlacesInHex(x, y, leaders);
    for (MapUnit* unit : units) {
      if (!inClass(unit)) continue;
      const HexDirection base = opposite ? unit->FacingDirection().Opposite() : unit->FacingDirection();
      const HexDirection place = FreePlace(base, PlaceTurns(*unit, groupSize), taken);
      // A unit that finds no free direction keeps the place it had.
      if (!place.IsValid()) continue;
      unit->place = DirectionSet(place.Value());
      // Marking the place at once keeps the next unit of the group from taking it.
      taken.Add(place);
    }
  }
}

void Forces::SetTrailDirection(MapUnit& unit, int x, int y) {
  // The unit is placed as a group of one, so unless it is formed infantry it tries its own facing
  // first.
  const HexDirection place = FreePlace(unit.FacingDirection(), PlaceTurns(unit, 1), PlacesInHex(x, y, unit.IsLeader()));
  if (place.IsValid()) unit.place = DirectionSet(place.Value());
}

DirectionSet Forces::PlacesInHex(int x, int y, bool leaders) const {
  DirectionSet places;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    const HexDirection place(unit.place.Bits());
    // A place that is no valid direction takes up no room.
    if (unit.IsLeader() == leaders && place.IsValid()) places.Add(place);
  }
  return places;
}

DirectionSet Forces::TurnToward(DirectionSet facing, HexDirection direction) {
  // Both directions must be single ones; otherwise the old facing stays.
  const bool turns = HexDirection(facing.Bits()).IsSingle() && direction.IsSingle();
  return turns ? DirectionSet(direction.Value()) : facing;
}
