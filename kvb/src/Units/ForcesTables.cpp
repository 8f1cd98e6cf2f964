/*
 * Keeps the map's per-hex tables and the running loss totals, and reads and changes single cells
 * for the layers above. One private visitor walks the tables, so allocating them to the grid's
 * size and freeing them go through the same list. Several cells pack more than one thing into an
 * int: melee marks lie above movement costs, and the first three loss tables carry a marker bit
 * above their count. Marks are therefore set and tested by mask. AddLosses ties the parts
 * together: it feeds the side totals, the markers and the hex's own losses in one call.
 */
#include "kvb/src/Units/ForcesTables.h"

#include <algorithm>
#include <array>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The markers live in tables 0 to 2 whatever nations the title has, so these three must exist even
// with one or two nations.
constexpr int kMinimumLossTables = 3;

// Loss tables 0 to 2 carry a marker bit besides the losses.
constexpr int kLossMarker = 0x4000;
constexpr int kMarkedLossTables = 3;
enum LossMarkerTable { kGunWreckTable = 0, kCasualtiesTable = 1, kWagonWreckTable = 2 };

const DirectionSet kNoSides(HexDirection::None.Value());

}  // namespace

ForcesTables::ForcesTables()
    : orderOfBattle(std::make_unique<OrderOfBattle>()),
      softDamage(std::make_unique<LoadDamageTable>()),
      hardDamage(std::make_unique<LoadDamageTable>()) {}

// Defined here because destroying the unique_ptr needs the complete OrderOfBattle, which the
// header only declares.
ForcesTables::~ForcesTables() = default;

std::array<HexTable<FortStructure>*, 5> ForcesTables::FortTables() { return {&wallsA, &wallsB, &gates, &towersA, &towersB}; }

// The visitor is generic because the cell types differ. A per-hex table missing from this list
// would be neither allocated nor freed.
template <class Visit>
void ForcesTables::ForEachHexTable(int lossTableCount, Visit visit) {
  visit(unitStacks);
  visit(meleeMarks);
  for (HexTable<int>& spottedGrid : spotted) visit(spottedGrid);
  visit(objectives);
  for (int nation = 0; nation < lossTableCount; ++nation) visit(lossTables[nation]);
  visit(breastworks);
  visit(supplySourceSide);
  visit(bridges);
  for (HexTable<FortStructure>* structures : FortTables()) visit(*structures);
  visit(archerStakes);
  visit(hexFlags);
  visit(ladders);
}

// The grid must already have its final size, since every table takes its width and height from it.
void ForcesTables::AllocateHexTables() {
  // Only the loss tables of the title's nations are kept.
  const int lossTableCount = LossTableCount();
  ForEachHexTable(lossTableCount, [this](auto& table) { table.Allocate(grid.Width(), grid.Height()); });
  // An earlier allocation for more nations may have left these tables filled.
  for (int nation = lossTableCount; nation < kMaxNations; ++nation) lossTables[nation].Free();
}

void ForcesTables::FreeHexTables() {
  // Goes through all kMaxNations loss tables, not the current count, as the nation count may
  // differ from the one at allocation.
  ForEachHexTable(kMaxNations, [](auto& table) { table.Free(); });
}

// Two nations give 3 tables, five give 5.
int ForcesTables::LossTableCount() const { return std::max(kMinimumLossTables, Nations().NationCount()); }

// Compare the sum with an earlier one to learn whether map features may have changed. Unit stacks,
// spotting, supply sources, melee marks and losses do not move it.
std::uint64_t ForcesTables::MapFeatureChanges() const {
  std::uint64_t changes = objectives.Changes() + breastworks.Changes() + archerStakes.Changes() + ladders.Changes() +
                          bridges.Changes() + gates.Changes() + hexFlags.Changes();
  for (const HexTable<FortStructure>* structures : WallAndTowerTables()) changes += structures->Changes();
  return changes;
}

std::array<const HexTable<FortStructure>*, 4> ForcesTables::WallAndTowerTables() const {
  return {&wallsA, &wallsB, &towersA, &towersB};
}

const PdtTable& ForcesTables::Parameters() const {
  static const PdtTable defaults;
  return pdtTable ? *pdtTable : defaults;
}

bool ForcesTables::IsMeleeTarget(int x, int y) const { return (meleeMarks.At(x, y) & kMeleeTargetMark) != 0; }

bool ForcesTables::IsBridgeMeleed(int x, int y) const { return (meleeMarks.At(x, y) & kBridgeMeleedMark) != 0; }

bool ForcesTables::IsStructureMeleed(int x, int y) const { return (meleeMarks.At(x, y) & kStructureMeleedMark) != 0; }

void ForcesTables::ClearMeleeTarget(int x, int y) {
  meleeMarks.Update(x, y, [](int& marks) { marks &= ~kMeleeTargetMark; });
}

// Targets are appended column by column, behind whatever the list already holds.
void ForcesTables::TakeMeleeTargets(LinkedList<HexCoor>& targets) {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      if (IsMeleeTarget(column, row)) targets.Append(HexCoor(column, row));
    }
  }
  // Clears whole cells, so bridge and structure marks and the movement costs stored with them go
  // too; read those before this call.
  meleeMarks.Clear();
}

DirectionSet ForcesTables::Breastworks(int x, int y) const { return breastworks.At(x, y); }

void ForcesTables::AddBreastworks(int x, int y, DirectionSet sides) {
  breastworks.Update(x, y, [sides](DirectionSet& set) { set = DirectionSet(set.Bits() | sides.Bits()); });
}

void ForcesTables::AddArcherStakes(int x, int y, DirectionSet sides) {
  archerStakes.Update(x, y, [sides](DirectionSet& set) { set = DirectionSet(set.Bits() | sides.Bits()); });
}

// Replaces the hex's ladder sides, unlike the breastworks and stakes, which are merged with those
// already there.
void ForcesTables::SetLadder(int x, int y, DirectionSet sides) {
  ladders.Update(x, y, [sides](DirectionSet& ladder) { ladder = sides; });
}

// One matching bit of the mask is enough.
bool ForcesTables::HasHexFlag(int x, int y, int mask) const { return (hexFlags.At(x, y) & mask) != 0; }

void ForcesTables::AddMeleeMark(int x, int y, int mark) {
  meleeMarks.Update(x, y, [mark](int& marks) { marks |= mark; });
}

void ForcesTables::MarkMeleeTarget(int x, int y) { AddMeleeMark(x, y, kMeleeTargetMark); }

void ForcesTables::MarkBridgeMeleed(int x, int y) { AddMeleeMark(x, y, kBridgeMeleedMark); }

void ForcesTables::MarkStructureMeleed(int x, int y) { AddMeleeMark(x, y, kStructureMeleedMark); }

void ForcesTables::ClearLadder(int x, int y) { SetLadder(x, y, kNoSides); }

DirectionSet ForcesTables::HexStakes(int x, int y) const { return archerStakes.At(x, y); }

void ForcesTables::RemoveStakes(int x, int y, HexDirection direction) {
  archerStakes.Update(x, y, [direction](DirectionSet& stakes) { stakes.Remove(direction); });
}

void ForcesTables::MarkGunWreck(int x, int y) { MarkLosses(x, y, kGunWreckTable); }

void ForcesTables::MarkCasualties(int x, int y) { MarkLosses(x, y, kCasualtiesTable); }

void ForcesTables::MarkWagonWreck(int x, int y) { MarkLosses(x, y, kWagonWreckTable); }

// The bit is or-ed in beside the count, so marking twice changes nothing. The count has to stay
// below 0x4000 (16384) to keep clear of it.
void ForcesTables::MarkLosses(int x, int y, int table) {
  lossTables[table].Update(x, y, [](int& losses) { losses |= kLossMarker; });
}

// Totals go by side, hex losses by nation. Losing 25 infantry worth 2 points each adds 25 to the
// side's count and 50 to its points.
void ForcesTables::AddLosses(const Item* item, int x, int y, int amount, bool mark, bool wreck, bool ship) {
  if (amount <= 0 || !item) return;
  const int side = Nations().NationSide(item->Nation());
  if (side != 0 && side != 1) return;
  const auto count = [&](LossKind kind, int number, int points) {
    lossCounts.At(kind, side) += number;
    lossPoints.At(kind, side) += points;
  };
  // A ship counts as one whatever the amount, and leaves no losses or marks in the hex.
  if (item->IsShip()) {
    if (ship) count(LossKind::Ships, 1, item->VictoryPoints());
    return;
  }
  switch (item->Arm()) {
    case kArmInfantry:
      count(LossKind::Infantry, amount, amount * item->VictoryPoints());
      break;
    case kArmCavalry:
      count(LossKind::Cavalry, amount, amount * item->VictoryPoints());
      // Cavalry leaves casualties without asking the mark flag, unlike guns and supply.
      MarkCasualties(x, y);
      break;
    case kArmArtillery:
    case kArmSecondArtillery:
      count(LossKind::OtherArms, amount, amount * item->VictoryPoints());
      if (mark) MarkCasualties(x, y);
      if (wreck) MarkGunWreck(x, y);
      break;
    default:
      break;
  }
  // Supply is known by its kind, not its arm, so it is tested apart from the switch.
  if (item->Kind() == ItemKind::Supply) {
    count(LossKind::Supply, amount, amount * item->VictoryPoints());
    if (mark) MarkCasualties(x, y);
    if (wreck) MarkWagonWreck(x, y);
  }
  const int nation = item->Nation();
  if (nation >= 0 && nation < LossTableCount()) AddHexLosses(amount, x, y, nation);
}

int ForcesTables::HexLosses(int x, int y, int table) const {
  if (table < 0 || table >= kMaxNations) return 0;
  const int losses = lossTables[table].At(x, y);
  // A marked cell of 0x4000 + 25 reads as 25; later tables have no marker and are returned whole.
  return table < kMarkedLossTables ? losses & ~kLossMarker : losses;
}

void ForcesTables::AddHexLosses(int amount, int x, int y, int table) {
  if (table < 0 || table >= kMaxNations) return;
  lossTables[table].Update(x, y, [amount](int& losses) { losses += amount; });
}

// Tests the raw cells, so a marker alone also makes this true.
bool ForcesTables::HasHexLosses(int x, int y) const {
  for (int table = 0; table < LossTableCount(); ++table) {
    if (lossTables[table].At(x, y) != 0) return true;
  }
  return false;
}

// The table number here picks the kind of marker, not the nation that took the loss.
bool ForcesTables::HasGunWreck(int x, int y) const { return (lossTables[kGunWreckTable].At(x, y) & kLossMarker) != 0; }

bool ForcesTables::HasCasualties(int x, int y) const { return (lossTables[kCasualtiesTable].At(x, y) & kLossMarker) != 0; }

bool ForcesTables::HasWagonWreck(int x, int y) const { return (lossTables[kWagonWreckTable].At(x, y) & kLossMarker) != 0; }
