/*
 * Decides whether a unit of the waiting side fires at a stack that has just moved, and carries
 * that fire out. CheckTripFire filters the target hex, draws a chance for each hex around it that
 * could fire, and then has a unit chosen in the winning hex. The result waits in firerHex,
 * targetHex and the two positions until ResolveTripFire uses it; a firerHex.x of -1 means nothing
 * is pending. The divisor and the units' fired marks last from one check to the next and are reset
 * together when a check finds no firer.
 */
#include "kvb/src/rules/TripFire.h"

#include <algorithm>
#include <random>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/TripFireRandom.h"

namespace {

// The reach of opportunity fire around the hex entered, in hexes.
constexpr int kTripFireReach = 20;

}  // namespace

TripFire::TripFire() : random_(std::make_unique<TripFireRandom>()) {}

// Defined here rather than in the header because the unique_ptr must see the complete
// TripFireRandom to delete it, and the header only declares that type.
TripFire::~TripFire() = default;

void TripFire::SeedChoices(std::uint32_t seed) {
  random_->shuffle.seed(seed);
  SeedTieBreaks(seed);
}

bool TripFire::CheckTripFire(int x, int y) {
  // A check that answers false leaves no fire pending, not even an earlier one.
  firerHex = HexCoor();
  if (!grid.IsOnMap(x, y)) return false;
  // A check that finds no firer, because the hex may not be fired at or is not seen or
  // because no candidate fires, ends the fires at the stack there: the next stack meets
  // the full chance and every unit nearby.
  if (IsTargetable(x, y)) {
    targetHex = HexCoor(x, y);
    const HexCoor chosen = IsSeenBy(x, y, -1) ? ChooseFirerHex(x, y) : HexCoor();
    if (chosen.x != -1) {
      firerHex = chosen;
      // Raised after the draws, so this check still used the old divisor and the next one uses the
      // new: 1, then 3, then 5. If no unit can be chosen after all, the reset below returns it to
      // 1.
      tripFireDivisor += 2;
      if (ChooseFiringUnit()) return true;
    }
  }
  EndOpportunityFires(x, y);
  return false;
}

// Every hex that can fire gets its own draw, and the tie breaker picks among those that pass. At
// distance 3 against an ordinary stack the base chance is 1/4, and with a divisor of 3 it falls to
// 1/12.
HexCoor TripFire::ChooseFirerHex(int x, int y) {
  const bool attacking = HexHasAttackingUnit(x, y);
  const bool skirmishers = HexAllSkirmishers(x, y);
  std::vector<HexCoor> candidates = CandidateHexes(x, y);
  ShuffleHexes(candidates);
  const int stackSeed = MovingStackSeed(x, y);
  RandomTieBreaker ties(&TieBreakRandom());
  const HexCoor target(x, y);
  HexCoor chosen;
  for (const HexCoor candidate : candidates) {
    if (!CanHexTripFire(candidate, target)) continue;
    const double chance = FireChance(HexDistance(candidate.x, candidate.y, x, y), attacking, skirmishers);
    if (CandidateDraw(stackSeed, candidate) < chance / tripFireDivisor && ties.TakeTie()) chosen = candidate;
  }
  return chosen;
}

bool TripFire::SetupTripFire(int firerX, int firerY, int targetX, int targetY) {
  // Both hexes are stored before the test because ChooseFiringUnit takes no arguments and works
  // from this state. On a failed test firerHex is cleared again so that no fire seems pending.
  firerHex = HexCoor(firerX, firerY);
  targetHex = HexCoor(targetX, targetY);
  if (CanHexTripFire(firerHex, targetHex)) return ChooseFiringUnit();
  firerHex = HexCoor();
  return false;
}

void TripFire::EndOpportunityFires(int x, int y) {
  tripFireDivisor = 1;
  ClearFiredMarks(x, y);
}

CharString TripFire::ResolveTripFire(CharString& report) {
  if (!IsTripFirePending() || targetHex.x == -1) return CharString();
  UnitNode* firing = unitStacks.Contains(firerHex.x, firerHex.y)
                         ? unitStacks[firerHex.x][firerHex.y].At(firerPosition)
                         : nullptr;
  if (!firing) {  // the firing unit left its place since the fire was set up
    firerHex = HexCoor();
    return CharString();
  }
  // Marked before the fire is resolved; CanUnitTripFire turns the unit down from now on, until the
  // marks around the moving stack are cleared.
  firing->value.Set(kOpportunityFired);
  CharString result = onMapResults ? CharString() : "Firing unit: " + firing->value.DisplayName() + "\n";
  result += ResolveFire(firerHex.x, firerHex.y, targetHex.x, targetHex.y, &firerPosition, 1, targetPosition, report);
  // The checks follow the fire because they look for units that carry the morale mark. They read
  // only targetHex, so firerHex can be cleared afterward to end the pending state.
  MoraleCheckTargets();
  firerHex = HexCoor();
  return result;
}

void TripFire::MoraleCheckTargets() {
  if (!unitStacks.Contains(targetHex.x, targetHex.y)) return;
  int tested = 0;
  for (MapUnit& unit : unitStacks[targetHex.x][targetHex.y]) {
    if (!unit.Has(kMoraleMarkA)) continue;
    // The mark is removed before the check so that one hit leads to one check. The running number
    // passed along tells the marked units of the stack apart.
    unit.Clear(kMoraleMarkA);
    FireMoraleCheck(unit, targetHex.x, targetHex.y, ++tested);
  }
}

bool TripFire::IsTargetable(int x, int y) const {
  if (ruleFlags.Has(OptionalRule::ManualDefensiveFire)) return false;
  // More skirmishers than an eighth of the maximum stacking make the hex a target even when the
  // rule spares skirmishers. Below that, one formed unit that is not a leader is enough; an empty
  // hex or one with only formed leaders draws no fire.
  if (HexSkirmisherStrength(x, y) > GetPdtTable()->stacking.maxStacking / 8) return true;
  const bool spareSkirmishers = ruleFlags.Has(OptionalRule::NoOpportunityFireAgainstSkirmishers);
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.Has(kSkirmish)) {
      if (!unit.IsLeader()) return true;
    } else if (!spareSkirmishers) {
      return true;
    }
  }
  return false;
}

bool TripFire::CanHexTripFire(HexCoor firer, HexCoor target) {
  const int targetSide = HexSide(target.x, target.y, 0);
  // An empty target hex, with a side below 0, is turned down before the opposing side is worked
  // out.
  if (targetSide < 0 || HexSide(firer.x, firer.y, 0) != OtherSide(targetSide)) return false;
  if (!HasLineOfSight(firer.x, firer.y, target.x, target.y)) return false;
  for (const MapUnit& unit : unitStacks[firer.x][firer.y]) {
    if (CanUnitTripFire(unit, firer, target)) return true;
  }
  return false;
}

bool TripFire::CanUnitTripFire(const MapUnit& unit, HexCoor firer, HexCoor target) {
  if (KindOf(unit) != ItemKind::Unit || unit.Has(kOpportunityFired) || unit.Has(kRepairing)) return false;
  const int distance = HexDistance(firer.x, firer.y, target.x, target.y);
  if (distance > FireRange(unit)) return false;
  // A skirmisher next to an enemy fighting hex fires only at an adjacent target.
  if (unit.Has(kSkirmish) && distance != 1 &&
      NearestSideStrengthDistance(firer.x, firer.y, OtherSide(UnitSide(unit)), 2, false, -1, -1) == 1) {
    return false;
  }
  if (!CanUnitFireAt(unit, firer.x, firer.y, target.x, target.y, false)) return false;
  // The unit holds its fire unless its middle loss on at least one target reaches its own block
  // count, so weak fire at long range is not made.
  const int blocks = FireBlockCount(unit);
  for (const MapUnit& targetUnit : unitStacks[target.x][target.y]) {
    if (targetUnit.item && MidpointLoss(unit, targetUnit, distance, firer, target) >= blocks) return true;
  }
  return false;
}

int TripFire::MidpointLoss(const MapUnit& unit, const MapUnit& target, int distance, HexCoor from, HexCoor at) {
  // FireValue adds to targetHeader and empties fireNotes, so both are saved here and put back
  // after the estimate; without that, each unit considered would leave its lines in the next real
  // fire report.
  const CharString header = targetHeader;
  const CharString notes = fireNotes;
  // Without the terrain and flank percent: working them out would mark the target as
  // enfiladed, and only a fire that is made does that.
  const int value = FireValue(unit, target, distance, from.x, from.y, at.x, at.y, 0);
  targetHeader = header;
  fireNotes = notes;
  return GetPdtTable()->FireLoss(value, LossDraw::Midpoint);
}

int TripFire::FireRange(const MapUnit& unit) const {
  const bool gun = unit.item && unit.item->IsGun();
  const int nation = unit.item ? unit.item->Nation() : -1;
  const int side = Nations().NationSide(nation);
  // A unit whose nation belongs to neither side gets the half range. Under manual control the
  // side's own setting decides; otherwise guns use the full range only while their nation's
  // ammunition lasts.
  if (side < 0 || side > 1) return FireRangeAtLevel(unit, kAutoFireHalf);
  if (ControlMode(side) != kManualControl) {
    return FireRangeAtLevel(unit, gun && ArtilleryAmmoLasts(nation) ? kAutoFireFull : kAutoFireHalf);
  }
  return FireRangeAtLevel(unit, AutoDefensiveFireLevel(side, gun));
}

double TripFire::FireChance(int distance, bool attacking, bool skirmishersOnly) {
  // An attacking stack is likelier to be fired at: at distance 2 the chance is 1/2 instead of 1/3.
  // A stack of skirmishers alone keeps the usual chance up to distance 2 and gets half beyond it,
  // so 1/8 at distance 3.
  if (attacking) return distance == 0 ? 1.0 : 1.0 / distance;
  const double chance = 1.0 / (distance + 1);
  return skirmishersOnly && distance > 2 ? chance / 2 : chance;
}

int TripFire::MovingStackSeed(int x, int y) const {
  int seed = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    seed = AddSeeds(seed, CombatSeed(unit, x, y, turnState.turn, turnState.phase, tripFireDivisor));
  }
  return seed;
}

double TripFire::CandidateDraw(int stackSeed, HexCoor candidate) {
  // The column goes into the upper 16 bits and the row into the lower, so different hexes give
  // different keys: (2, 3) becomes 131075. Reseeding for each candidate keeps its draw independent
  // of the shuffled order.
  const std::uint32_t key = (static_cast<std::uint32_t>(candidate.x) << 16) + static_cast<std::uint32_t>(candidate.y);
  ReseedRandom(AddSeeds(stackSeed, static_cast<int>(key)), Draw::Combat);
  return RandomFraction(Draw::Combat);
}

std::vector<HexCoor> TripFire::CandidateHexes(int x, int y) const {
  std::vector<HexCoor> hexes;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, kTripFireReach, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      // The box has corners farther away than the reach, so the distance is tested as well.
      if (HexDistance(x, y, hx, hy) <= kTripFireReach) hexes.emplace_back(hx, hy);
    }
  }
  return hexes;
}

void TripFire::ShuffleHexes(std::vector<HexCoor>& hexes) { std::shuffle(hexes.begin(), hexes.end(), random_->shuffle); }

void TripFire::ClearFiredMarks(int x, int y) {
  // Works on the same hexes as the search for firers and clears the mark from units of both sides.
  for (const HexCoor hex : CandidateHexes(x, y)) {
    for (MapUnit& unit : unitStacks[hex.x][hex.y]) unit.Clear(kOpportunityFired);
  }
}
