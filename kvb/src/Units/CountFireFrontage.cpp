/*
 * Works out how much of a hex's front each unit in the stack takes and how much fire it brings,
 * then answers questions from that result. FillFireTable walks the stack in order, has one of four
 * functions cut each unit into equal blocks, and places blocks until the front is full. One Front
 * is carried through the whole walk, so stack order decides who still finds room. The queries
 * rebuild the table at each call and read it by stack position, counted from 1.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// Each block carries this many extra men, so a unit of exactly a line's value leaves
// its last block outside an otherwise empty hex.
constexpr double kBlockMenMargin = 1e-07;

// Rounds down so that equal shares of a full front still fit it: 100 / 12 becomes 8.33333, and
// twelve of those make 99.99996.
double Round5(double value) { return std::floor(value * 100000.0) / 100000.0; }

// One unit's share of the front: equal blocks, of which at most `count` may be placed.
struct FireBlocks {
  int count = 0;
  double frontage = 0.0;
  double strength = 0.0;
};

// The front a hex offers and what has been placed on it so far.
struct Front {
  double capacity = 100.0;
  int gap = 5;
  double used = 0.0;
  int skirmisherBudget = 0;  // men
  const MapUnit* previous = nullptr;

  // Two neighbours in the line stand without the gap when they are alike.
  bool StandTogether(const MapUnit& unit) const {
    if (!previous) return false;
    const bool bothSkirmish = unit.Has(kSkirmish) && previous->Has(kSkirmish);
    const bool bothGuns = unit.item->IsGun() && previous->item->IsGun();
    return bothSkirmish || bothGuns || unit.item == previous->item;
  }
};

int LineValue(const ExtendedLineValues& line, const Item& item) {
  if (item.IsTwoRankLine()) return line.twoLineInfantry;
  if (item.IsFourRankLine()) return line.fourLineInfantry;
  return line.threeLineInfantry;
}

double RankFactor(const Item& item) {
  if (item.IsTwoRankLine()) return 1.5;
  if (item.IsFourRankLine()) return 0.75;
  return 1.0;
}

double OpenOrderFactor(const MapUnit& unit) { return unit.Has(kOpenOrder) ? 2.0 : 1.0; }

FireBlocks GunBlocks(const MapUnit& unit, const Front& front, const ExtendedLineValues& line) {
  if (line.artillery <= 0) return {};
  return {unit.strength, Round5(front.capacity / line.artillery), 1.0};
}

// The strength must be above 0, since n divides. Three quarters of the men count: 200 men with a
// three-line value of 500 on a front of 100 make ten blocks of 15 men, each taking 10 * 15 / 50 =
// 3.
FireBlocks DismountedCavalryBlocks(const MapUnit& unit, const Front& front, const ExtendedLineValues& line) {
  const int n = std::min(unit.strength, 10);
  const int lineShare = line.threeLineInfantry / n;
  if (lineShare <= 0) return {};
  const double men = static_cast<double>(unit.strength * 3 / 4) / n + kBlockMenMargin;
  return {n, Round5(front.capacity / n * OpenOrderFactor(unit)) * men / lineShare, men};
}

// Makes one block per point of front. With 250 men, a cavalry limit of 500 and a front of 100, a
// block holds 2.5 men and takes 2.5 / 5 = 0.5. Without a weapon that fires mounted, the unit takes
// this room but adds no strength.
FireBlocks MountedCavalryBlocks(const MapUnit& unit, const Front& front, const PdtTable& table) {
  const int capacity = static_cast<int>(front.capacity);
  const int cavalryLimit = table.stacking.cavalryDivisor > 0 ? table.stacking.maxStacking / table.stacking.cavalryDivisor : 0;
  const double men = static_cast<double>(unit.strength) / capacity + kBlockMenMargin;
  const WeaponRecord* weapon = unit.item->Weapon();
  const bool firesMounted = weapon && weapon->HasFlag(kWeaponFiresMounted);
  return {capacity, Round5(OpenOrderFactor(unit)) * men / std::max(1, cavalryLimit / capacity),
          firesMounted ? men / 2 : 0.0};
}

// Infantry and every other arm that fires in ranks.
FireBlocks LineBlocks(const MapUnit& unit, Front& front, const PdtTable& table) {
  const Item& item = *unit.item;
  const int n = std::min(unit.strength, 10);
  const int lineShare = LineValue(table.extendedLine, item) / n;
  if (lineShare <= 0) return {};
  const double perMan = Round5(front.capacity / n * OpenOrderFactor(unit)) / lineShare;
  int k = n;
  // An extended line of a single man has no block of its own to fire.
  if (unit.Has(kExtendedLine)) k /= 2;
  // Ten blocks become 3 and five become 2. The men are split over k below, so fewer blocks mean
  // larger ones, not fewer men.
  if (unit.Has(kBlock)) k = std::max((k + 3) / 4, 1);

  if (unit.Has(kSkirmish)) {
    const double men = unit.strength + kBlockMenMargin;
    // The budget is charged even when the front is already in use. From a budget of 100, a first
    // unit of 60 takes no front and leaves 40; a second of 60 brings it to -20 and must find room
    // in the line.
    front.skirmisherBudget -= unit.strength;
    if (front.skirmisherBudget >= 0 && front.used == 0.0) return {1, 0.0, men * 0.75};
    return {1, perMan * men, men * RankFactor(item)};
  }

  if (k == 0) return {};
  const double men = static_cast<double>(unit.strength) / k + kBlockMenMargin;
  // Blocks that do not fire take no front either: 500 men in ten blocks need room for only 100 men
  // in travel formation.
  int firing = k;
  if (unit.InTravelFormation() && k >= 3) {
    firing = 2;
  } else if (unit.Has(kColumnOfMarch)) {
    firing = 1;
  }
  double strength = men * RankFactor(item);
  const int nation = std::clamp(item.Nation(), 0, kMaxNations - 1);
  const int columnFire = unit.Has(kColumnOfMarch) ? table.marchModifiers.fire[nation]
                                                  : table.nationModifiers.columnFire[nation];
  // A column fires with its nation's share of a line's fire: 5 is a full line.
  if (unit.InTravelFormation() && columnFire > 0) strength = strength * 5 / columnFire;
  return {firing, perMan * men, strength};
}

}  // namespace

void Count::FillFireTable(FireTable& table, int x, int y) const {
  const PdtTable& parameters = *GetPdtTable();
  Front front;
  if (scaleSwitch != 0) {
    front.capacity = 40.0;
    front.gap = 0;
  }
  front.skirmisherBudget = parameters.stacking.maxStacking / 8;

  ListIterator<MapUnit> units(unitStacks.At(x, y));
  int position = 0;
  // Units past the table's last position get no entry.
  while (auto* node = units.Next()) {
    // Entries skipped below are counted too, so table indexes match the stack walks in the other
    // methods.
    if (++position > kFireTablePositions) return;
    const MapUnit& unit = node->value;
    if (!unit.item) continue;
    if (unit.item->IsShip()) {
      table.percent[position] = 100;
      table.strength[position] = std::max(unit.strength / 2, 1);
      continue;
    }
    if (IsLeaderOrWagon(unit)) {
      table.strength[position] = -1.0;
      continue;
    }
    if (unit.item->Kind() != ItemKind::Unit || unit.strength <= 0) continue;
    // Limbered guns cannot fire, nor can guns without crew unless their captors serve them.
    if (unit.item->IsGun() && (unit.Has(kTravel) || (unit.Has(kUncrewed) && CaptorNation(x, y, node) == -1))) {
      continue;
    }

    if (front.gap > 0 && front.used > 0.0 && !front.StandTogether(unit)) front.used += front.gap;
    FireBlocks blocks;
    if (unit.item->IsGun()) {
      blocks = GunBlocks(unit, front, parameters.extendedLine);
    } else if (IsDismountedCavalry(unit)) {
      blocks = DismountedCavalryBlocks(unit, front, parameters.extendedLine);
    } else if (IsCavalry(unit)) {
      blocks = MountedCavalryBlocks(unit, front, parameters);
    } else {
      blocks = LineBlocks(unit, front, parameters);
    }
    // Ships, leaders and other skipped entries do not get here, so two gun units with a leader
    // between them still stand without a gap.
    front.previous = &unit;

    double unitFrontage = 0.0;
    double unitStrength = 0.0;
    bool fitted = true;
    for (int block = 0; block < blocks.count && fitted; ++block) {
      fitted = front.used + blocks.frontage <= front.capacity;
      if (!fitted) break;
      front.used += blocks.frontage;
      unitFrontage += blocks.frontage;
      unitStrength += blocks.strength;
    }
    // Gives a percentage of this front: 20 points of 40 make 50. Less than half a point rounds to
    // 0, which is why EntryHasFire also looks at the strength.
    table.percent[position] = static_cast<int>(std::lround(unitFrontage)) * 100 / static_cast<int>(front.capacity);
    table.strength[position] = unitStrength;
    // The first block without room ends the walk, even if a smaller unit further down would fit.
    // Blocks already placed keep their fire.
    if (!fitted) return;
  }
}

FireTable Count::HexFireTable(int x, int y) const {
  FireTable table;
  FillFireTable(table, x, y);
  return table;
}

namespace {

bool EntryHasFire(const FireTable& table, int position) {
  if (position < 1 || position > kFireTablePositions) return false;
  return table.percent[position] != 0 || table.strength[position] != 0.0;
}

}  // namespace

// Finds the unit by address, so the caller must pass the stack's own element; a copy gives false
// unless a gate stands here.
bool Count::UnitHasFireValue(const MapUnit& unit, int x, int y) const {
  if (IsGateStanding(x, y)) return true;
  int position = 0;
  for (const MapUnit& other : unitStacks.At(x, y)) {
    ++position;
    if (&other == &unit) return EntryHasFire(HexFireTable(x, y), position);
  }
  return false;
}

// Zeroes positions in place and does not close up the list: {1, 3, 4} with a count of 3 and no
// fire at 3 becomes {1, 0, 4} with a count of 2. True means the count has reached 0.
bool Count::DropUnitsWithoutFire(std::span<int> positions, int& count, int x, int y) const {
  if (IsGateStanding(x, y)) return false;
  const FireTable table = HexFireTable(x, y);
  for (int& position : positions.first(std::min<std::size_t>(positions.size(), std::max(count, 0)))) {
    if (position == 0 || EntryHasFire(table, position)) continue;
    position = 0;
    --count;
  }
  return count == 0;
}

// Adds up the shares of the units facing the target. Shares of 40, 30 and 20 sum to 40, 70 and 90,
// so the result becomes 2 and then 3. It is 0 if the sum stays at 66 or less, or a gate stands
// here.
int Count::LastFiringUnitIndex(int targetX, int targetY, int x, int y) const {
  if (IsGateStanding(x, y)) return 0;
  const FireTable table = HexFireTable(x, y);
  int sum = 0;
  int last = 0;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (++position > kFireTablePositions) break;
    const bool facesTarget = InSector(x, y, unit.FacingDirection(), targetX, targetY);
    if (!facesTarget || table.percent[position] == 0) continue;
    sum += table.percent[position];
    // Units past two thirds of the front are the last that add to the volley.
    if (sum > 66) last = position;
  }
  return last;
}

// An index of 0 sets no limit, so the whole stack is counted, apart from leaders and entries
// without an item.
int Count::FiringUnitCount(int targetX, int targetY, int x, int y) const {
  const int last = LastFiringUnitIndex(targetX, targetY, x, y);
  int count = 0;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (last != 0 && ++position > last) break;
    count += unit.item && !unit.IsLeader();
  }
  return count;
}

int Count::FireBlockCount(const MapUnit& unit) const {
  // Rule "No Detached Melee": a detached unit fires as one block.
  const int nation = unit.item->Nation();
  const int side = Nations().NationSide(nation);
  if (side < 0 || ControlMode(side) == kManualControl) return 1;
  const ExtendedLineValues& line = GetPdtTable()->extendedLine;
  const bool gun = unit.item->IsGun();
  // The factor 50 cancels the final division, giving one block per gun up to the artillery value.
  // For other arms, 320 men with a two-line value of 500 give 6 blocks, and 30 men give the
  // minimum of 1.
  const int cappedMen = gun ? std::min(unit.strength, line.artillery) * 50 : std::min(unit.strength, line.twoLineInfantry);
  const bool ammunitionLasts = gun && ArtilleryAmmoLasts(nation);
  const bool detachedBound = unit.Has(kDetached) && ruleFlags.Has(OptionalRule::NoDetachedMelee) &&
                             (unit.item->Arm() == kArmInfantry || !titleSwitches.detachedMeleeInfantryOnly);
  if (detachedBound || ammunitionLasts) return 1;
  return std::max(cappedMen / 50, 1);
}
