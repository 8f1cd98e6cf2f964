/*
 * Works out which nation or side holds a hex from the first unit in its stack that is not marked
 * uncrewed. The level queries narrow this to units on the wall or on the ground. HexSide ties them
 * together: it uses the level only in siege titles on hexes with a standing gate, and elsewhere
 * maps the nation of the whole hex to its side.
 */
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/UnitTraits.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

int NationOf(const UnitNode* node) {
  if (!node || !node->value.item) return kNoNation;
  const int nation = node->value.item->Nation();
  // Anything below kNoNation is raised to it, so callers have a single value to test for.
  return nation < kNoNation ? kNoNation : nation;
}

int SideOf(const UnitNode* node) { return node ? UnitSide(node->value) : -1; }

}  // namespace

UnitNode* Forces::FirstUncapturedUnit(int x, int y) const {
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (!node->value.Has(kUncrewed)) return node;
  }
  return nullptr;
}

int Forces::HexNation(int x, int y) const { return NationOf(FirstUncapturedUnit(x, y)); }

UnitNode* Forces::FirstUnitOnLevel(int x, int y, int level) const {
  // Any level other than 0 means the wall, so 1 and 2 find the same unit.
  const bool onWall = level != 0;
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (!node->value.Has(kUncrewed) && node->value.Has(kOnWall) == onWall) return node;
  }
  return nullptr;
}

int Forces::NationOnLevel(int x, int y, int level) const { return NationOf(FirstUnitOnLevel(x, y, level)); }

int Forces::WallUnitsSide(int x, int y) const {
  // Without a standing gate the answer is -1, even when units are there.
  if (!IsGateStanding(x, y)) return -1;
  return SideOf(FirstUnitOnLevel(x, y, 1));
}

int Forces::GroundUnitsSide(int x, int y) const {
  if (!IsGateStanding(x, y)) return -1;
  return SideOf(FirstUnitOnLevel(x, y, 0));
}

int Forces::HexSide(int x, int y, int level) const {
  if (unitStacks.At(x, y).IsEmpty()) return -1;
  if (IsSiegeTitle() && IsGateStanding(x, y)) return level != 0 ? WallUnitsSide(x, y) : GroundUnitsSide(x, y);
  return Nations().NationSide(HexNation(x, y));
}

int Forces::CountUnits(int x, int y) const {
  int count = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    // Units without an item are counted; only leaders are left out.
    if (!node->value.item || node->value.item->Kind() != ItemKind::Leader) ++count;
  }
  return count;
}

bool Forces::IsSpottedFar(int x, int y) const { return HasUnits(x, y) && EnemySpottedLevel(x, y) == 2; }
