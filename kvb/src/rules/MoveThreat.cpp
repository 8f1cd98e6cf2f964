// Threat checks near the enemy and the disorder a step causes.
#include <cstdint>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationLimits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

// Keeps going after a failure, so each selected unit takes its own check and adds its own line to
// the report. The index counts positions even where no unit is found, which ties a unit's seed to
// its place in the selection.
bool Move::ThreatCheck(int x, int y, bool moving, std::span<const int> positions, CharString& report) {
  bool passed = true;
  int index = 0;
  for (const int position : positions) {
    ++index;
    UnitNode* node = UnitAt(x, y, position);
    if (node && !UnitPassesThreat(x, y, node->value, moving, index, report)) passed = false;
  }
  return passed;
}

bool Move::ChangeThreatCheck(int x, int y, std::span<const int> positions, CharString& report) {
  return ThreatCheck(x, y, false, positions, report);
}

bool Move::MoveThreatCheck(int x, int y, std::span<const int> positions, CharString& report) {
  return ThreatCheck(x, y, true, positions, report);
}

// The fixed index 1 gives a lone unit the same seed it would have as the first of a selection in
// the same situation.
bool Move::UnitThreatCheck(int x, int y, MapUnit& unit, bool moving, CharString& report) {
  return UnitPassesThreat(x, y, unit, moving, 1, report);
}

// Returns false only when the unit really lost something, either its order or its remaining
// movement. Leaders, guns, supply, routed and charging units pass before any roll is drawn.
bool Move::UnitPassesThreat(int x, int y, MapUnit& unit, bool moving, int index, CharString& report) {
  if (unit.IsLeader() || IsGun(unit) || unit.IsSupply() || unit.Has(kRouted) || unit.Has(kCharging)) return true;
  int chance = ThreatFailPercent(unit, x, y, HexSide(x, y, 0));
  // The halving rounds down, so a chance of 25 becomes 12 for a moving unit.
  if (moving) chance /= 2;
  // Seeded from the unit and its situation, a repeated attempt draws the same rolls.
  const int seed = CombatSeed(unit, x, y, turnState.turn, turnState.phase, index);
  ReseedRandom(seed, Draw::Combat);
  // A roll equal to the chance fails: with a chance of 30 a roll of 30 fails and 31 passes.
  if (chance < RollDie(100, Draw::Combat)) return true;

  const bool wasDisordered = unit.Has(kDisordered);
  bool losesMovement = false;
  // Only units rated 5 or lower risk their movement along with their order, and a second roll
  // against the same chance decides it.
  if (unit.Rating() <= 5) {
    // The halved seed gives the second roll its own sequence. Going through unsigned keeps the
    // result within a non-negative int even for a negative seed: -2 becomes 2147483647.
    ReseedRandom(static_cast<int>(static_cast<std::uint32_t>(seed) / 2), Draw::Combat);
    losesMovement = wasDisordered || chance >= RollDie(100, Draw::Combat);
  }
  const PdtTable& table = *GetPdtTable();
  // Read before the unit is disordered, so the decision rests on the movement it had when the
  // check began.
  const int left = table.MovementAllowance(unit, false) - unit.movementUsed;
  const std::string name = unit.item ? unit.item->Name().str() : unit.DisplayName().str();
  if (!wasDisordered) {
    DisorderUnit(unit, true);
    if (losesMovement && left > 0) {
      // Movement is taken away by setting the amount used to the full allowance, which leaves
      // nothing to spend.
      unit.movementUsed = table.MovementAllowance(unit, false);
      report += (name + " failed threat check, became disordered and lost movement\n").c_str();
    } else {
      report += (name + " failed threat check and became disordered\n").c_str();
    }
    return false;
  }
  // A disordered unit with no movement left has nothing to lose.
  if (left <= 0) return true;
  // A unit that was already disordered loses its movement whatever its rating, since losesMovement
  // is read only in the branch for units in good order.
  unit.movementUsed = table.MovementAllowance(unit, false);
  report += (name + " failed threat check and lost movement\n").c_str();
  return false;
}

namespace {

// The three obstruction readings of a step: A opens forest, B and C obstruct it; A and B
// count the hexside crossed and obstruct orchards, C neither.
struct StepObstruction {
  bool a = false;
  bool b = false;
  bool c = false;
};

StepObstruction ObstructionOfStep(const HexGrid& grid, int groundState, int fromX, int fromY, int toX, int toY) {
  const HexDirection step(fromX, fromY, toX, toY);
  // Hexes that do not touch give no valid direction, and then only the terrain of the entered hex
  // counts.
  const bool hexside = step.IsValid() && grid.IsObstructedHexside(fromX, fromY, step, groundState);
  return {grid.IsObstructedTerrain(toX, toY, true, true) || hexside,
          grid.IsObstructedTerrain(toX, toY, false, true) || hexside, grid.IsObstructedTerrain(toX, toY, false, false)};
}

}  // namespace

// Answers whether a step would disorder the unit without changing it. The tests run from fixed
// causes to the random one, so a roll is drawn only when nothing else has settled the matter, and
// two calls for the same step can then differ.
bool Move::StepDisordersUnit(int fromX, int fromY, int toX, int toY, const MapUnit& unit, bool road) {
  if (!IsCombatUnit(unit) || unit.Has(kRouted)) return false;
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return false;
  const HexDirection step(fromX, fromY, toX, toY);
  const StepObstruction obstructed = ObstructionOfStep(grid, groundState, fromX, fromY, toX, toY);
  const bool openOrder = unit.Has(kOpenOrder);
  // Troops marching on a road pass the field works across it.
  const bool worksExempt = unit.InTravelFormation() && road;
  if (openOrder && obstructed.a && !road) return true;
  if (IsMountedCavalry(unit) && obstructed.b && !road) return true;
  if (unit.Has(kSkirmish) && HexHasMountedCavalry(toX, toY)) return true;
  if (HasHexFlag(toX, toY, kAbatisFlag) && !worksExempt) return true;
  // Stepping from one trench hex to another does not count, only entering a trench from a hex
  // without one.
  if (!HasHexFlag(fromX, fromY, kTrenchFlag) && HasHexFlag(toX, toY, kTrenchFlag) && !worksExempt) return true;
  if (HasDestroyedStructure(toX, toY)) return true;
  // Stakes on either face of the crossed hexside count. For a step Up these are the stakes on the
  // Down side of the entered hex or on the Up side of the hex being left.
  if (HexStakes(toX, toY).Contains(step.Opposite()) || HexStakes(fromX, fromY).Contains(step)) return true;
  if (obstructed.c && ruleFlags.Has(OptionalRule::ColumnMovementRestriction) && IsInfantryInColumn(unit) && !road) {
    return true;
  }
  // A road does not enter this test, so a formed unit can still be disordered by obstruction, by
  // night or by the roll while on one.
  return IsFormedUnit(unit, false) && ((obstructed.b && !openOrder) || IsNight() ||
                                       LineMovementDisorderRoll(unit, fromX, fromY, toX, toY));
}

// Positions are looked up in the hex being left, so this must run before the units are moved. It
// has no road exemption, and a trench in the entered hex counts even when coming from another
// trench.
void Move::DisorderOnEntry(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return;
  const HexDirection step(fromX, fromY, toX, toY);
  const StepObstruction obstructed = ObstructionOfStep(grid, groundState, fromX, fromY, toX, toY);
  const bool works = HasHexFlag(toX, toY, kAbatisOrTrench);
  const bool stakes = HexStakes(toX, toY).Contains(step.Opposite()) || HexStakes(fromX, fromY).Contains(step);
  const bool columnRule = ruleFlags.Has(OptionalRule::ColumnMovementRestriction);
  for (const int position : positions) {
    UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    MapUnit& unit = node->value;
    // Units already disordered are skipped, which also means they draw no roll.
    if (!IsCombatUnit(unit) || unit.Has(kRouted) || unit.Has(kDisordered)) continue;
    const bool disorders =
        works || stakes || (unit.Has(kOpenOrder) && obstructed.a) || (IsMountedCavalry(unit) && obstructed.b) ||
        (obstructed.c && columnRule && IsInfantryInColumn(unit)) ||
        (IsFormedUnit(unit, false) &&
         (obstructed.b || IsNight() || LineMovementDisorderRoll(unit, fromX, fromY, toX, toY)));
    if (disorders) unit.SetDisordered(true);
  }
}

// The nation's base chance is shifted by rating: a base of 10 gives 40 at rating 1 and 5 at rating
// 5. Ratings outside 1 to 5 take the default of minus 10. Nothing is reseeded, so repeated calls
// draw fresh numbers.
bool Move::LineMovementDisorderRoll(const MapUnit& unit, int /*fromX*/, int /*fromY*/, int /*toX*/,
                                    int /*toY*/) const {
  if (!ruleFlags.Has(OptionalRule::LineMovementRestriction) || unit.Has(kOpenOrder) || !unit.item) return false;
  const int nation = unit.item->Nation();
  // The nation indexes the modifier table below, so a value outside its bounds has to leave first.
  if (nation < 0 || nation >= kMaxNations) return false;
  int chance = GetPdtTable()->nationModifiers.lineDisorder[nation];
  switch (unit.Rating()) {
    case 1: chance += 30; break;
    case 2: chance += 20; break;
    case 3: chance += 10; break;
    case 4: break;
    case 5: chance -= 5; break;
    default: chance -= 10; break;
  }
  // The comparison is strict, so a chance of zero or less never disorders.
  return chance > 100 * RandomFraction(Draw::General);
}

void Move::DisorderMixedSkirmishers(int x, int y) {
  if (!unitStacks.Contains(x, y) || !HexHasSkirmishersAndMountedCavalry(x, y)) return;
  // Mounted cavalry is included only when skirmisher strength exceeds an eighth of the stacking
  // limit: with a limit of 1000 it takes 126 skirmishers, as 125 is not enough. The strength is
  // read once, before the loop touches any unit.
  const bool cavalryToo = GetPdtTable()->stacking.maxStacking / 8 < HexSkirmisherStrength(x, y);
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    if ((IsInfantry(unit) && unit.Has(kSkirmish)) || (cavalryToo && IsMountedCavalry(unit))) unit.SetDisordered(false);
  }
}
