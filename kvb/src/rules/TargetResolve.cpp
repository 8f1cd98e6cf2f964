/*
 * Carries out fire on a hex and builds its report. ResolveFire checks the line of sight, lets
 * artillery try structures first, then picks one path: pass-through fire, fire at one unit, or
 * fire at leaders when no unit is targeted. The firers of a shot add to combatSeed in turn, and
 * DrawFireLoss reseeds from it, so the seed must be set before each draw. FireAtUnit sums the
 * losses and ApplyFireLoss takes them from the target, which may remove its node from the stack;
 * code after that must not touch the target. The firers are marked last, through MarkFired.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Target.h"

namespace {

std::string Percent(double fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", fraction * 100.0);
  return text;
}

// "Possible losses: ..." for a loss drawn uniformly between lo and hi.
std::string LossRange(double lo, double hi) {
  // The loss is drawn evenly between lo and hi and then rounded up or down by chance according to
  // its fraction, so the outcomes run from floor(lo) to ceil(hi).
  const int m = static_cast<int>(std::floor(lo));
  const int o = static_cast<int>(std::ceil(hi));
  if (hi - lo <= 0.000001) return "\nPossible losses: " + std::to_string(m) + " (100.0%);";
  if (o == m + 1) {
    // With two outcomes, the mean fraction is the chance of the upper one: 1.2 to 1.8 gives (0.8 +
    // 0.2) / 2, thus 50% each for 1 and 2.
    const double u = ((hi - m) + (lo - m)) / 2;
    return "\nPossible losses: " + std::to_string(m) + " (" + Percent(1 - u) + "%), " + std::to_string(o) + " (" +
           Percent(u) + "%);";
  }
  const double w = 2 * (hi - lo);
  // The end values take the squared tails. For 1.5 to 3.5, w is 4 and both tails are 0.5 * 0.5 /
  // 4, so the text reads 1 (6.25%), 2-3 (87.50%), 4 (6.25%).
  const double pLow = (m + 1 - lo) * (m + 1 - lo) / w;
  const double pHigh = (hi - (o - 1)) * (hi - (o - 1)) / w;
  std::string text = "\nPossible losses: " + std::to_string(m) + " (" + Percent(pLow) + "%), ";
  if (o != m + 2) text += std::to_string(m + 1) + "-";
  return text + std::to_string(o - 1) + " (" + Percent(1 - pLow - pHigh) + "%), " + std::to_string(o) + " (" +
         Percent(pHigh) + "%);";
}

// Positions count from 1; zero, a negative number or an empty place gives null, so callers can
// skip it.
const MapUnit* SelectedUnit(const LinkedList<MapUnit>& stack, int position) {
  const UnitNode* node = position > 0 ? stack.At(position) : nullptr;
  return node ? &node->value : nullptr;
}

// The wanted pointer is only compared and never followed, so it may belong to a node that has
// already left the stack.
bool InStack(const LinkedList<MapUnit>& stack, const UnitNode* wanted) {
  for (const UnitNode* node = stack.Head(); node; node = node->next) {
    if (node == wanted) return true;
  }
  return false;
}

}  // namespace

// Rounds by chance so that the average stays exact: 7 by 3 gives 2, and in one case of three 3. A
// divisor below 1 returns a undivided.
int Target::StochasticDivide(int a, int b) {
  if (b < 1) return a;
  const int rest = a % b;
  return a / b + (RandomFraction(Draw::General) * b < rest ? 1 : 0);
}

int Target::DrawFireLoss(double value) {
  // Reseeding ties the draw to combatSeed alone, whatever was drawn from the combat stream before.
  ReseedRandom(combatSeed, Draw::Combat);
  const int first = GetPdtTable()->FireLoss(value, LossDraw::Random);
  if (!ruleFlags.Has(OptionalRule::OptionalFireResults)) return first;
  // The optional rule takes a second draw from the complement seed and averages the two, which
  // pulls results toward the middle. The halving drops the remainder: 5 and 8 give 6.
  ReseedRandom(ComplementSeed(combatSeed), Draw::Combat);
  return (first + GetPdtTable()->FireLoss(value, LossDraw::Random)) / 2;
}

int Target::LossReport(std::string& detail, const MapUnit& firer, const MapUnit& target, int x1, int y1,
                       int distance, int x2, int y2, int additivePercent) {
  // The caller must have set combatSeed for this firer, since DrawFireLoss reads it. The bounds
  // printed below are rates per 1000 points of fire value.
  const int value = FireValue(firer, target, distance, x1, y1, x2, y2, additivePercent);
  detail += " " + std::to_string(value);
  const int loss = DrawFireLoss(value);
  if (verboseReports) {
    const CasualtyMultipliers& casualty = GetPdtTable()->casualty;
    detail += LossRange(casualty.fireLow / 1000 * value, casualty.fireHigh / 1000 * value);
    detail += " Rolled: " + std::to_string(loss);
  }
  return loss;
}

CharString Target::ResolveFire(int x1, int y1, int x2, int y2, const int* positions, int count, int targetNumber,
                               CharString& ammoReport) {
  // An empty item marks these two as unset. The first firer and first target to come up fill them,
  // and they then keep that value through a pass-through attack.
  currentFiringUnit = MapUnit();
  currentTargetUnit = MapUnit();
  if (!unitStacks.Contains(x1, y1) || !unitStacks.Contains(x2, y2)) return CharString("No LOS from firing unit to target");
  const LinkedList<MapUnit>& firing = unitStacks[x1][y1];
  for (int i = 0; i < count; ++i) {
    const MapUnit* unit = SelectedUnit(firing, positions[i]);
    // Leaders and indirect weapons need no line of sight; for the rest one blocked trace calls off
    // the whole fire before anything is marked or spent.
    if (!unit || unit->IsLeader() || FiresIndirect(unit->item)) continue;
    if (!LineOfSight(x1, y1, x2, y2, false)) return CharString("No LOS from firing unit to target");
  }
  UnitNode* target = NthNonLeader(x2, y2, targetNumber);
  const bool artillery = AnySelectedArtillery(x1, y1, std::span<const int>(positions, count));
  std::string report;
  if (artillery) {
    bool finished = false;
    report = FireAtStructures(x1, y1, x2, y2, positions, count, finished);
    // When the structure fire settles the matter, units in the hex are not fired at, yet the
    // firers are still marked and still use ammunition.
    if (finished) {
      ammoReport = MarkFired(x1, y1, positions, count);
      return CharString(report);
    }
  }
  ClearHexFlagsOfSide(x2, y2, kFixed, 1 - turnState.side);
  // Shot passes through only if guns take part, at least two units qualify and the chosen target
  // is one of them. Otherwise the target alone is hit.
  const bool passThrough = target && artillery && PassThroughTargets(x2, y2, target).size() >= 2 &&
                           IsPassThroughTarget(x2, y2, target->value, true);
  if (passThrough) {
    report += FirePassThrough(x1, y1, x2, y2, positions, count, target);
  } else if (target) {
    report += FireAtUnit(x1, y1, x2, y2, positions, count, target, true, HashString(target->value.DisplayName().c_str()));
  } else {
    report += FireAtLeaders(x1, y1, x2, y2, positions, count);
  }
  ammoReport = MarkFired(x1, y1, positions, count);
  UpdateHexSpotted(x1, y1);
  return CharString(report);
}

std::string Target::FireAtUnit(int x1, int y1, int x2, int y2, const int* positions, int count, UnitNode* targetNode,
                               bool primary, int extra) {
  MapUnit& target = targetNode->value;
  // The seeds of the firers are summed from here, so each firer's draw also depends on those
  // before it in the selection.
  combatSeed = 0;
  const bool hidden = IsAutomaticWithFow(1 - turnState.side);
  targetHeader = CharString("Target: " + (hidden ? std::string("Unknown unit") : target.item->Name().str()) +
                            "\n============================");
  fireNotes = CharString();
  if (!currentTargetUnit.item) currentTargetUnit = target;

  const LinkedList<MapUnit>& firing = unitStacks[x1][y1];
  bool allSkirmish = true;
  for (int i = 0; i < count; ++i) {
    const MapUnit* unit = SelectedUnit(firing, positions[i]);
    if (unit && !unit->IsLeader() && !unit->Has(kSkirmish)) allSkirmish = false;
  }
  int additive = TerrainModifiers(x1, y1, x2, y2, target, allSkirmish);
  if (!primary) {
    additive -= 50;
    fireNotes += CharString("     (Pass-through fire: -50%)\n");
  }
  // The terrain notes are kept aside and put back for each firer, so notes added for one do not
  // run on into the next.
  const CharString notes = fireNotes;

  const int distance = HexDistance(x1, y1, x2, y2);
  std::string detail = "Range = " + std::to_string(distance) + "\n";
  int losses = 0;
  int fatigue = 0;
  int crewHits = 0;
  bool infantryFired = false;
  bool artilleryFired = false;
  const bool shipTarget = target.IsShip();
  const bool gunTarget = IsGun(target);
  const int menPerGun = GetPdtTable()->artilleryCombat.fire;
  const int shipDivisor = shipTarget ? ShipLossDivisor(target) : 0;
  // Firing stops once the losses cover the target's strength. The firers left over add nothing to
  // the result, though ResolveFire still marks the whole selection as having fired.
  for (int i = 0; i < count && losses < target.strength; ++i) {
    const MapUnit* firer = SelectedUnit(firing, positions[i]);
    if (!firer || !(IsCombatUnit(*firer) || firer->IsShip())) continue;
    // Only guns reach the units behind the primary target.
    if (!primary && !IsGun(*firer)) continue;
    if (!currentFiringUnit.item) currentFiringUnit = *firer;
    // The name hash of the extra spans every int: the sum wraps.
    const int seedExtra = AddSeeds(AddSeeds(PairKey(x1, y1), positions[i]), extra);
    combatSeed = AddSeeds(combatSeed, CombatSeed(*firer, x2, y2, turnState.turn, turnState.phase, seedExtra));
    fireNotes = notes;
    detail += "\nFire = ";
    int loss = LossReport(detail, *firer, target, x1, y1, distance, x2, y2, additive);
    ApplyAdvantage(loss, target.strength, HexSide(x2, y2, 0));
    // Fatigue comes from the loss before it is divided into guns or vessels, so a shot that costs
    // no piece can still tire the target.
    fatigue += CombatFatigueAmount(loss);
    if (shipTarget) {
      // Only guns hurt a ship, in vessels.
      if (IsGun(*firer) && shipDivisor >= 1) losses += StochasticDivide(loss, shipDivisor);
    } else if (gunTarget) {
      losses += StochasticDivide(loss, menPerGun);
      // Crew hits are drawn apart from the pieces lost, so the two can differ by one. With 10 men
      // to a gun, a loss of 15 may cost one piece and give two crew hits.
      crewHits += StochasticDivide(loss, menPerGun);
    } else {
      losses += loss;
    }
    if (IsGun(*firer)) {
      artilleryFired = true;
    } else {
      infantryFired = true;
    }
  }
  detail += "\n";
  // A ship that sinks counts as lost in full, whatever the shots themselves added up to.
  if (shipTarget && ShipSinks(target, losses)) losses = target.strength;

  int loss = std::min(losses, target.strength);
  // The item is fetched now because AddLosses needs it after ApplyFireLoss, when the target may no
  // longer exist.
  const Item* item = target.item;
  std::string result;
  bool eliminated = false;
  const std::string noEffect = onMapResults ? "No Effect" : "Fire had no effect\n";
  if (loss == 0) {
    if (fatigue == 0 || !(IsCombatUnit(target) || target.IsShip())) {
      result = noEffect;
    } else {
      AddActionFatigue(target, fatigue, IsNight());
      // A captured gun takes the fatigue too, but the report says that nothing happened.
      const bool captured = target.Has(kUncrewed);
      result = captured ? noEffect : (onMapResults ? "Fatigue" : "Fire increased fatigue of target unit\n");
    }
  } else {
    // This must be read before the losses are applied, since the target may be gone afterwards. If
    // the tower falls, the units in it go with it.
    const bool tower = IsSiegeTower(target);
    eliminated = ApplyFireLoss(result, targetNode, x1, y1, x2, y2, loss, fatigue);
    CharString occupants;
    if (eliminated && tower && EliminateTowerOccupants(x2, y2, occupants) && occupants.Length() > 0 && !onMapResults) {
      result += "    Occupants eliminated: \n" + occupants.str();
    }
  }
  // A gun whose crew was hit and that is tired must check its order.
  if (!eliminated && crewHits > 0 && FatigueLevel(target) >= 1) target.state |= kMoraleMarkA;
  // The loss booked here may be higher than the one computed above, as ApplyFireLoss raises it
  // when a small remnant is lost as well.
  AddLosses(item, x2, y2, loss, infantryFired, artilleryFired, eliminated);
  if (onMapResults) return result;
  std::string report = verboseReports ? targetHeader.str() + "\n" : std::string();
  return report + result + detail;
}

bool Target::IsPassThroughTarget(int x, int y, const MapUnit& unit, bool primary) const {
  // Skirmishers and mining units are hit only when they are the chosen target, never by shot
  // passing through.
  if (unit.Has(kSkirmish) || unit.Has(kMining)) return primary;
  // A unit other than the primary target is exposed only if it has no fire value of its own from
  // this hex.
  const bool exposed = primary || !UnitHasFireValue(unit, x, y);
  const bool bunched = unit.Has(kBlock) || unit.Has(kTravel) || unit.Has(kColumnOfMarch);
  switch (ArmOf(unit)) {
    case kArmInfantry:
      // Bunched infantry depends on the optional rule alone, even when it is the primary target.
      return bunched ? ruleFlags.Has(OptionalRule::ColumnPassThroughFire) : exposed;
    case kArmCavalry:
      return !unit.Has(kTravel) && !unit.Has(kColumnOfMarch) && exposed;
    case kArmArtillery:
      // Of the artillery arm only a manned siege tower counts, and only as the chosen target;
      // ordinary guns do not.
      return IsSiegeTower(unit) && primary && IsSiegeTowerManned(x, y);
    default:
      return false;
  }
}

// Lists positions counted from 1 in stack order. They hold only until a unit leaves the stack,
// which is why FirePassThrough builds the list again.
std::vector<int> Target::PassThroughTargets(int x, int y, const UnitNode* primary) const {
  std::vector<int> positions;
  int position = 1;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next, ++position) {
    if (IsPassThroughTarget(x, y, node->value, node == primary)) positions.push_back(position);
  }
  return positions;
}

std::string Target::FirePassThrough(int x1, int y1, int x2, int y2, const int* positions, int count,
                                    UnitNode* target) {
  const LinkedList<MapUnit>& stack = unitStacks[x2][y2];
  std::vector<int> targets = PassThroughTargets(x2, y2, target);
  std::string report;
  // The units fired at so far: nodes leave the stack when their units go, never join it.
  std::vector<const UnitNode*> firedAt;
  const auto wasFiredAt = [&](int position) {
    return std::find(firedAt.begin(), firedAt.end(), stack.At(position)) != firedAt.end();
  };
  // The index moves on only when the stack kept its length. If the list is 2, 4, 5 and the unit at
  // 2 falls, the others become 3 and 4, and index 0 already points to the next one.
  for (std::size_t index = 0; index < targets.size();) {
    UnitNode* node = stack.At(targets[index]);
    if (!node) break;
    if (!report.empty()) report += onMapResults ? ", " : "\n";
    const bool primary = node == target;
    const unsigned hash = static_cast<unsigned>(HashString(node->value.DisplayName().c_str()));
    const int length = stack.Count();
    // The node is noted before the shot because the fire may remove it; later it is only compared
    // by address.
    firedAt.push_back(node);
    // Dividing the name hash by the number of units fired at so far gives targets of the same name
    // different seeds: the full hash for the first, half of it for the second.
    report += FireAtUnit(x1, y1, x2, y2, positions, count, node, primary, static_cast<int>(hash / firedAt.size()));
    if (stack.Count() == length) {
      ++index;
      continue;
    }
    // Units left the stack: list the targets again and go on at the same place, past any
    // unit already fired at (a fallen leader above it shifts the positions).
    if (target && !InStack(stack, target)) target = nullptr;  // no unit is primary any more
    targets = PassThroughTargets(x2, y2, target);
    while (index < targets.size() && wasFiredAt(targets[index])) ++index;
  }
  return report;
}

// Despite the name, the return value is a drawn loss; the fire value itself only goes into the
// detail text. Like LossReport, it relies on combatSeed being set.
int Target::StructureFireValue(std::string& detail, const MapUnit& unit, int x1, int y1, int distance, bool hard) {
  const int value = FiringValue(unit, x1, y1, distance, 0, hard, false);
  detail += " " + std::to_string(value);
  return DrawFireLoss(value);
}

std::string Target::FireAtLeaders(int x1, int y1, int x2, int y2, const int* positions, int count) {
  combatSeed = 0;
  currentTargetUnit = MapUnit();
  const int distance = HexDistance(x1, y1, x2, y2);
  std::string detail = "Range = " + std::to_string(distance) + "\n" + "Fire = ";
  const LinkedList<MapUnit>& firing = unitStacks[x1][y1];
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const MapUnit* firer = SelectedUnit(firing, positions[i]);
    if (!firer) continue;
    if (!currentFiringUnit.item) currentFiringUnit = *firer;
    if (!IsCombatUnit(*firer) && !firer->IsShip()) continue;
    const int extra = PairKey(x1, y1) + positions[i];
    combatSeed = AddSeeds(combatSeed, CombatSeed(*firer, x2, y2, turnState.turn, extra, 1));
    total += StructureFireValue(detail, *firer, x1, y1, distance, false);
  }
  detail += "\n";
  std::string result;
  // The chance of a leader check grows with the total but never reaches certainty: 25 gives 25 /
  // 125 or 20%, 100 gives 50%, and 0 gives none.
  if (RandomFraction(Draw::General) < static_cast<double>(total) / (total + 100)) {
    if (!onMapResults) result = "Fire caused check for leader loss\n";
    result += LeaderLossCheck(x2, y2, false).str();
  } else {
    result = onMapResults ? "No Effect" : "Fire had no effect\n";
  }
  return onMapResults ? result : result + detail;
}

std::string Target::LossText(const MapUnit& target, int loss) const {
  const bool one = loss == 1;
  const char* noun = target.IsSupply() ? (one ? " Supply" : " Supplies")
                     : IsGun(target)   ? (one ? " Piece" : " Pieces")
                                       : (one ? " Man" : " Men");
  return std::to_string(loss) + noun;
}

// Returns true when the unit is gone, after which targetNode must not be used. The loss is passed
// by reference, as it may grow to the whole strength.
bool Target::ApplyFireLoss(std::string& result, UnitNode* targetNode, int x1, int y1, int x2, int y2, int& loss,
                           int fatigue) {
  MapUnit& target = targetNode->value;
  if (onMapResults) {
    result += LossText(target, loss);
  } else if (HexDistance(x1, y1, x2, y2) > 1 && IsAutomaticWithFow(turnState.side)) {
    result += "Loss of " + std::to_string(loss) + " to target unit\n";
  } else {
    result += "Loss of " + std::to_string(loss) + " to " + target.item->Name().str() + "\n";
  }
  // On the 100-metre map a formed remnant too small to stand is lost with the unit, and
  // the whole of it counts as loss.
  const bool formedTroops = !target.Has(kSkirmish) && !target.Has(kSquadron) && !IsGun(target) && !target.IsSupply();
  // If 40 men lose 35, the 5 left are compared with a die roll; a 7 takes them too, and the loss
  // becomes 40. The roll comes last in the condition, so it is drawn only for units the rule
  // covers.
  if (scaleSwitch == 0 && formedTroops && target.strength - loss <= RollDie(10, Draw::General)) {
    loss = target.strength;
  }
  target.strength -= loss;
  const bool eliminated = target.strength <= 0;
  std::string leaders;
  if (eliminated) {
    // Both facts are read before EliminateUnit, because the later steps still need them.
    const bool ship = target.IsShip();
    const bool skirmished = target.Has(kSkirmish);
    EliminateUnit(x2, y2, targetNode);  // target is gone from here on
    result += onMapResults ? (ship ? ", Ship sunk" : ", Unit eliminated")
                           : (ship ? "*** Target ship sunk ***\n" : "*** Target unit was eliminated ***\n");
    if (turnState.phase == kOffensiveFirePhase && IsEmptyTargetHex(x2, y2)) MarkMeleeTarget(x2, y2);
    // The fatigue of a destroyed unit is not dropped but goes to another unit in the hex.
    PassFatigueOn(x2, y2, skirmished, fatigue);
    leaders = LeaderLossCheck(x2, y2, true).str();
  } else {
    AddHitFatigue(target, loss, fatigue);
    // The same curve as in FireAtLeaders, applied to the loss: 25 men lost give a 20% chance of a
    // leader check.
    if (RandomFraction(Draw::General) < static_cast<double>(loss) / (loss + 100)) {
      leaders = LeaderLossCheck(x2, y2, false).str();
    }
  }
  if (!leaders.empty()) result += onMapResults ? ", Leader casualty" : leaders;
  return eliminated;
}

void Target::AddHitFatigue(MapUnit& unit, int loss, int fatigue) {
  // The strength is already reduced here. A loss of 25 weighs against at least 25, so up to 250
  // remaining men the chance is 50%; with 1000 men it is 25 / 125 or 20%. The fatigue is added in
  // both branches, only by a different routine.
  const double markChance = loss / (std::max(25.0, unit.strength / 10.0) + loss);
  if (RandomFraction(Draw::General) < markChance) {
    AddTargetFatigue(unit, fatigue, IsNight());
  } else {
    AddActionFatigue(unit, fatigue, IsNight());
  }
}

void Target::PassFatigueOn(int x, int y, bool skirmishersOnly, int fatigue) {
  // Uncrewed units and guns set up for fire cannot take the fatigue over, and that of a skirmisher
  // goes only to other skirmishers. If nobody qualifies, it is lost.
  UnitNode* chosen = PickRandomNode(x, y, [&](const MapUnit& unit) {
    if (!IsCombatUnit(unit) || unit.Has(kUncrewed)) return false;
    if (IsGun(unit) && !unit.InTravelFormation()) return false;
    return !skirmishersOnly || unit.Has(kSkirmish);
  });
  if (chosen) AddTargetFatigue(chosen->value, fatigue, IsNight());
}

int Target::LeaderLossRoll(const MapUnit& leader, int x, int y, int position) {
  // The seed includes the leader's position, so his roll does not hang on how many leaders were
  // checked before him.
  ReseedRandom(CombatSeed(leader, x, y, turnState.turn, turnState.phase, position), Draw::Combat);
  return RollDie(std::max(1, GetPdtTable()->leaderLoss.base), Draw::Combat);
}

CharString Target::LeaderLossCheck(int x, int y, bool alone) {
  if (!unitStacks.Contains(x, y)) return CharString();
  // The flag counts only if no men are left in the hex. Then no leader escapes: whoever is not
  // wounded is killed, whatever the roll.
  const bool alone_ = alone && HexStrengthInMen(x, y) == 0;
  const LeaderLossValues& values = GetPdtTable()->leaderLoss;
  std::string text;
  // Every leader rolls at the position he held when the fire struck; the casualties leave
  // the hex together afterwards.
  std::vector<int> casualties;
  int position = 0;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    ++position;
    MapUnit& leader = node->value;
    if (!leader.IsLeader() || !leader.item) continue;
    // The mark is set for each leader who is checked, including those who come through unhurt.
    leader.state |= kLossMark;
    const int roll = LeaderLossRoll(leader, x, y, position);
    const int nation = std::clamp(leader.item->Nation(), 0, kMaxNations - 1);
    // Outside travel formation the limits are halved. With a wound limit of 6 and a kill limit of
    // 10, a leader in travel formation is wounded up to 6 and killed from 7 to 10; otherwise it is
    // 3, and 4 to 5.
    const double k = leader.InTravelFormation() ? 1.0 : 0.5;
    const bool wounded = roll <= values.fireWound[nation] * k;
    if (!wounded && roll > values.fireKill[nation] * k && !alone_) continue;
    text += std::string(wounded ? "Wounded: " : "Killed: ") + leader.item->Name().str() + "\n";
    WithdrawUnit(leader, x, y, wounded ? kLeaderWounded : kLeaderKilled);
    casualties.push_back(position);
  }
  // Removal waits until the loop is done, since taking a node out earlier would break the walk and
  // shift the positions still to be rolled.
  EliminateUnits(x, y, casualties.data(), static_cast<int>(casualties.size()));
  // ApplyFireLoss asks the same before the leaders are checked; it is asked again because the
  // fallen leaders may have been the last in the hex.
  if (!text.empty() && turnState.phase == kOffensiveFirePhase && IsEmptyTargetHex(x, y)) MarkMeleeTarget(x, y);
  return CharString(text);
}
