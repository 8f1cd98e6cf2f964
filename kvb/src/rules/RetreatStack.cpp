// Carrying out retreats: the stack's steps, push-backs and the eliminations that go with them.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/Retreat.h"

namespace {

// Drops the i-th entry of the selection; the positions after the removed unit close up.
void DropFromSelection(int* positions, int& count, int index) {
  // Dropping index 1 from positions 2, 3, 5 leaves 2, 5 after the copy; 5 then becomes 4, because
  // that unit moved up one place in the stack when unit 3 went. Without this shift the later
  // entries would point at the wrong units.
  const int removed = positions[index];
  std::copy(positions + index + 1, positions + count, positions + index);
  --count;
  for (int i = 0; i < count; ++i) {
    if (positions[i] > removed) --positions[i];
  }
}

}  // namespace

// The cost goes to the unit's own nation and grows with its strength: at a rate of 2 per gun, a
// strength of 6 spends 12. Call it before the unit is eliminated, since it reads both the item and
// the strength.
void Retreat::SpendGunAmmunition(const MapUnit& unit) {
  const int nation = unit.item->Nation();
  SpendSupply(nation, SupplyPerGun(nation) * unit.strength);
}

void Retreat::EliminateFixedGuns(HexCoor hex, int* positions, int& count, CharString& report) {
  CharString names;
  // Running from the end lets an entry be dropped without skipping one, as only entries already
  // seen move down. Names are put in front of the earlier ones, so the report still follows the
  // selection's order.
  for (int i = count - 1; i >= 0; --i) {
    UnitNode* node = UnitAt(hex.x, hex.y, positions[i]);
    if (!node) continue;
    const MapUnit& unit = node->value;
    // A gun that is not a ship is stuck when it is out of travel formation or has lost its crew;
    // either is enough.
    const bool fixed = IsGun(unit) && !unit.IsShip() && (!unit.InTravelFormation() || unit.Has(kUncrewed));
    if (!fixed) continue;
    SpendGunAmmunition(unit);
    AddLosses(unit.item, hex.x, hex.y, unit.strength, true, false, false);
    names = unit.DisplayName() + "\n" + names;
    EliminateUnit(hex.x, hex.y, node);
    DropFromSelection(positions, count, i);
  }
  if (names.Length() != 0) report += CharString("Units that could not leave hex and were eliminated:\n") + names;
}

// The hex, positions and count are updated in place, so the caller ends up with the survivors and
// where they stand. Stuck guns go first and the selection is then cut to the limits, so neither
// affects the search for a hex.
void Retreat::RetreatStack(CharString& report, HexCoor& hex, int* positions, int& count, int hexes, bool spare) {
  if (!grid.IsOnMap(hex.x, hex.y)) return;
  EliminateFixedGuns(hex, positions, count, report);
  if (count <= 0) return;
  TruncateSelectionToLimits(hex.x, hex.y, positions, count);
  const bool onWall = AllSelectedOnWall(hex.x, hex.y, std::span<const int>(positions, count));
  // The side is read once, at the height where the stack stands, and kept for all the steps, since
  // the ground under a wall may belong to the enemy.
  const int side = HexSide(hex.x, hex.y, onWall ? 1 : 0);
  const bool spared = spare && ruleFlags.Has(OptionalRule::NoMeleeEliminations);
  CharString eliminated;
  int lost = 0;
  for (int step = 0; step < hexes && count > 0; ++step) {
    const HexCoor to = ChooseRetreatHexPartial(hex, positions, count, side, spare, eliminated, lost);
    // A default HexCoor means no hex was found. The stack is then lost only if it still has units,
    // stands in an enemy zone of control and is not spared; otherwise it stops with its remaining
    // steps unused.
    if (to == HexCoor()) {
      if (count > 0 && IsInEnemyZoc(hex.x, hex.y, side) && !spared) {
        EliminateSelection(hex, positions, count, eliminated);
        count = 0;
      }
      break;
    }
    RetreatInto(hex, to, positions, count, side);
  }
  if (eliminated.Length() != 0) {
    report += CharString("Units that could not retreat out of ZOC and were eliminated:\n") + eliminated;
  }
  if (lost != 0) report += (std::to_string(lost) + " lost due to overstacking or ZOC\n\n").c_str();
}

void Retreat::RetreatInto(HexCoor& hex, HexCoor to, int* positions, int count, int side) {
  // The retreating side, not the hex's ground: at a gate the enemy may hold the ground
  // below a stack that retreats off the wall.
  if (HexSide(to.x, to.y, 0) == OtherSide(side)) {
    CaptureNonCombatants(to.x, to.y, SelectionNation(hex, std::span<const int>(positions, count), side));
  }
  // Disorder and the nation lookup above use positions in the old hex, so both must come before
  // the move. The caller's hex changes last, ready for the next step.
  DisorderOnEntry(hex.x, hex.y, to.x, to.y, std::span<const int>(positions, count));
  MoveUnits(hex.x, hex.y, to.x, to.y, positions, count);
  hex = to;
}

HexCoor Retreat::ChooseRetreatHexPartial(HexCoor hex, int* positions, int& count, int side, bool spare,
                                         CharString& eliminated, int& lost) {
  // The wall test is repeated at each call because the selection may have shrunk since the last
  // one, and the units left may all be on the wall when the earlier group was not.
  const auto ask = [&] {
    const bool onWall = AllSelectedOnWall(hex.x, hex.y, std::span<const int>(positions, count));
    return ChooseRetreatHex(hex.x, hex.y, positions, count, !spare, onWall, false);
  };
  HexCoor to = ask();
  const bool partial = ruleFlags.Has(OptionalRule::PartialRetreats) &&
                       !(spare && ruleFlags.Has(OptionalRule::NoMeleeEliminations));
  // A stack with no enemy near has nothing to give ground to: shedding men would only
  // wear it away to nothing.
  if (!partial || NearbyEnemyDistance(hex, side) > kEnemyReach) return to;
  // Each pass takes a man or drops an entry with no unit, so the loop must end. A lone unit of 3
  // men that finds no way out goes 3, 2, 1, 0, adds 3 to the losses and leaves the count at 0 with
  // no hex.
  while (to == HexCoor() && count > 0) {
    if (RemoveRandomMan(hex, positions, count, eliminated)) ++lost;
    if (count > 0) to = ask();
  }
  return to;
}

bool Retreat::RemoveRandomMan(HexCoor hex, int* positions, int& count, CharString& eliminated) {
  // Each entry has the same share of the draw whatever its strength: a fraction of 0.5 with 3
  // entries gives index 1. The minimum keeps the index inside the selection even for a fraction of
  // 1.
  const int index = std::min(count - 1, static_cast<int>(RandomFraction(Draw::General) * count));
  UnitNode* node = UnitAt(hex.x, hex.y, positions[index]);
  if (!node) {
    DropFromSelection(positions, count, index);
    return false;
  }
  MapUnit& unit = node->value;
  --unit.strength;
  AddLosses(unit.item, hex.x, hex.y, 1, true, false, false);
  if (unit.strength > 0) return true;
  // The name is taken before the unit is eliminated, and the entry is dropped afterwards so that
  // the other positions match the shortened stack.
  eliminated += unit.DisplayName() + "\n";
  EliminateUnit(hex.x, hex.y, node);
  DropFromSelection(positions, count, index);
  return true;
}

// Names, ammunition and leaders are dealt with while the units are still in place, and the whole
// selection is then removed in one call. The count is not changed here, so the caller must set it
// to 0.
void Retreat::EliminateSelection(HexCoor hex, const int* positions, int count, CharString& eliminated) {
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAt(hex.x, hex.y, positions[i]);
    if (!node) continue;
    const MapUnit& unit = node->value;
    eliminated += unit.DisplayName() + "\n";
    if (IsGun(unit)) SpendGunAmmunition(unit);
    // A leader lost with a retreat is taken prisoner.
    if (unit.IsLeader()) WithdrawUnit(unit, hex.x, hex.y, kLeaderCaptured);
  }
  EliminateUnits(hex.x, hex.y, positions, count);
}

// A push-back is a single step that sheds no men and eliminates nobody. When no hex is found it
// returns false before any unit is changed.
bool Retreat::PushBack(HexCoor& hex, int* positions, int count) {
  const bool onWall = AllSelectedOnWall(hex.x, hex.y, std::span<const int>(positions, count));
  const HexCoor to = ChooseRetreatHex(hex.x, hex.y, positions, count, false, onWall, true);
  if (to == HexCoor()) return false;
  // The marks are set before the move, while the positions still refer to the old hex.
  for (int i = 0; i < count; ++i) {
    if (UnitNode* node = UnitAt(hex.x, hex.y, positions[i])) {
      node->value.Set(kRetreated);
      node->value.Clear(kOpportunityFired);
    }
  }
  DisorderOnEntry(hex.x, hex.y, to.x, to.y, std::span<const int>(positions, count));
  MoveUnits(hex.x, hex.y, to.x, to.y, positions, count);
  hex = to;
  return true;
}

bool Retreat::EliminateTowerOccupants(int x, int y, CharString& report) {
  if (!unitStacks.Contains(x, y)) return false;
  std::vector<int> occupants;
  int position = 0;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    // Positions count from 1 at the head of the stack, so occupants standing second and fourth are
    // listed as 2 and 4.
    ++position;
    const MapUnit& unit = node->value;
    if (!unit.Has(kInTower)) continue;
    occupants.push_back(position);
    report += CharString("\t") + unit.DisplayName();
    if (unit.IsLeader()) {
      WithdrawUnit(unit, x, y, kLeaderKilled);
    } else {
      report += (" (" + std::to_string(unit.strength) + " men)").c_str();
    }
    report += "\n";
  }
  if (occupants.empty()) return false;
  // Removal waits until the walk is over, because taking units out during it would disturb both
  // the list and the positions already noted.
  EliminateUnits(x, y, occupants.data(), static_cast<int>(occupants.size()));
  report += "\n";
  return true;
}
