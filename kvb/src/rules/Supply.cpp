/*
 * Refills the phasing side's units that are short of ammunition from supply wagons. ResupplyPhase
 * walks the map, ResupplyHex picks the units that need a draw, and FindSupplySource tries their
 * own hex before it spreads outward ring by ring through ExtendRing, asking CanSupplyFrom at each
 * hex reached. Searches share one grid, rings_, which must match the map's size and is wiped
 * around the start before each spread.
 */
#include "kvb/src/rules/Supply.h"

#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/rules/StepReport.h"

namespace {

constexpr int kSmallScaleRadius = 8;
constexpr int kRadius = 5;

}  // namespace

Supply::Supply() { SizeRings(); }

Supply::~Supply() = default;

bool Supply::Read(CharString& errorText) {
  rings_.Free();
  const bool read = MoveFire::Read(errorText);
  SizeRings();
  return read;
}

void Supply::SizeRings() {
  if (rings_.Width() == grid.Width() && rings_.Height() == grid.Height()) return;
  rings_.Allocate(grid.Width(), grid.Height());
}

int Supply::SearchRadius() const { return HasSmallHexes() ? kSmallScaleRadius : kRadius; }

CharString Supply::ResupplyPhase(CharString& report, LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int resupplied = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HasSideUnits(x, y, side)) ResupplyHex(x, y, changedHexes, checked, resupplied);
    }
  }
  if (checked > 0) report += StepReportLine(resupplied, "resupplied", checked);
  return report;
}

bool Supply::NeedsAmmunition(const MapUnit& unit, int side) const {
  if (UnitSide(unit) != side || !unit.item) return false;
  const WeaponRecord* weapon = unit.item->Weapon();
  if (!weapon || weapon->HasFlag(kWeaponSingleUse)) return false;
  return unit.Has(kLowAmmo) || unit.Has(kNoAmmo);
}

void Supply::ResupplyHex(int x, int y, LinkedList<HexCoor>& changedHexes, int& checked, int& resupplied) {
  const int side = turnState.side;
  bool anyResupplied = false;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    if (!NeedsAmmunition(unit, side)) continue;
    ++checked;
    // A routed unit has already been counted as checked, so it raises the report's total without
    // drawing.
    if (unit.Has(kRouted)) continue;
    // Rounds up: strength 41 needs (41 + 9) / 10 = 5 points, strength 40 needs 4.
    const int need = (unit.strength + 9) / 10;
    HexCoor source;
    if (!FindSupplySource(need, x, y, source)) continue;
    unit.Clear(kLowAmmo);
    unit.Clear(kNoAmmo);
    ++resupplied;
    anyResupplied = true;
    changedHexes.Append(source);
  }
  // A wagon of the hex emptied by its own units stays until they have all drawn.
  std::vector<UnitNode*> emptied;
  // Nodes are gathered first and removed afterwards, so the walk never follows the next pointer of
  // a node already taken out.
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    if (node->value.IsSupply() && node->value.strength <= 0) emptied.push_back(node);
  }
  for (UnitNode* node : emptied) unitStacks[x][y].Remove(node);
  if (anyResupplied) changedHexes.Append(HexCoor(x, y));
}

bool Supply::FindSupplySource(int need, int x, int y, HexCoor& source) {
  const int nation = HexNation(x, y);
  bool found = CanSupplyFrom(nation, x, y, need);
  if (found) {
    source = HexCoor(x, y);
  } else {
    SizeRings();
    const int radius = SearchRadius();
    int minX, maxX, minY, maxY;
    grid.ClampBox(x, y, radius, minX, maxX, minY, maxY);
    int outerMinX, outerMaxX, outerMinY, outerMaxY;
    // One hex wider than the search box, because ExtendRing reads neighbours just outside it; a
    // ring left there by an earlier search would otherwise open a false path.
    grid.ClampBox(x, y, radius + 1, outerMinX, outerMaxX, outerMinY, outerMaxY);
    for (int bx = outerMinX; bx <= outerMaxX; ++bx) {
      for (int by = outerMinY; by <= outerMaxY; ++by) rings_[bx][by] = kNoRing;
    }
    // The start is not tested for enemies beside it, so a unit in contact can still draw through a
    // neighbour that is clear of them.
    rings_[x][y] = 0;
    const int enemy = OtherSide(turnState.side);
    for (int ring = 1; ring <= radius && !found; ++ring) {
      for (int bx = minX; bx <= maxX && !found; ++bx) {
        for (int by = minY; by <= maxY && !found; ++by) {
          if (ExtendRing(bx, by, ring, enemy) && CanSupplyFrom(nation, bx, by, need)) {
            source = HexCoor(bx, by);
            found = true;
          }
        }
      }
    }
  }
  // Spends the supply as part of the search, so this method cannot serve as a mere query.
  if (found) ConsumeWagonSupply(need, x, y, source.x, source.y);
  return found;
}

bool Supply::CanSupplyFrom(int nation, int x, int y, int /*need*/) const {
  const int hexNation = HexNation(x, y);
  // Must come before the comparison below, where -1 and -1 would pass as the same nation.
  if (hexNation == -1 || nation == -1) return false;
  const int side = Nations().NationSide(nation);
  const bool sameNation = hexNation == nation;
  const bool sharedSide = orderOfBattle->SideMixedNations(side) && Nations().NationSide(hexNation) == side;
  return (sameNation || sharedSide) && HexHasSupply(x, y);
}

bool Supply::ExtendRing(int x, int y, int ring, int enemySide) {
  if (rings_[x][y] != kNoRing || HexSide(x, y, 0) == enemySide) return false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (grid.Neighbor(direction, x, y, neighbor) && HexSide(neighbor.x, neighbor.y, 0) == enemySide) return false;
  }
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor) || IsHexsideImpassable(x, y, direction)) continue;
    // kNoRing + 1 is 0 and rings start at 1, so an unreached neighbour never matches; nor does one
    // given this same ring earlier in the pass, which keeps each pass to one step.
    if (rings_[neighbor.x][neighbor.y] + 1 == ring) {
      rings_[x][y] = static_cast<std::int8_t>(ring);
      return true;
    }
  }
  return false;
}
