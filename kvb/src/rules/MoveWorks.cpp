// Works and siege duties: breastworks, archer stakes, ladders, mining and repairs. These
// orders set units to a task; the phase steps at the start of the side's turn complete it.
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// The fewest men that may carry a ladder up.
constexpr int kLadderMinimumMen = 25;

}  // namespace

// The tests stop at the first refusal, so their order decides which text the player sees: empty
// selection, phase, side, then water.
bool Move::PassesWorksHead(int x, int y, std::span<const int> positions, const WorksTexts& texts) {
  return RefuseIfEmpty(positions, texts.empty) && RefuseUnlessMovementPhase(texts.phase) &&
         RefuseUnlessOwnSelection(x, y, positions, texts.side) && RefuseInWater(x, y, texts.water);
}

// Shared by breastworks and stakes, with the caller supplying the texts. A unit must be infantry
// outside travel and block formation, in good order, and must not have spent any movement this
// turn.
bool Move::PassesInLineWorkTests(const MapUnit& unit, const char* notInLine, const char* disordered,
                                 const char* moved) {
  if (!IsInfantry(unit) || unit.InTravelFormation() || unit.Has(kBlock)) return Refuse(notInLine);
  if (!IsInGoodOrder(unit)) return Refuse(disordered);
  return unit.movementUsed == 0 || Refuse(moved);
}

// Covers both starting and stopping. Units already at work pass without further tests, so they can
// be stopped even when they would no longer qualify to start.
bool Move::CanBreastworks(int x, int y, std::span<const int> positions) {
  if (!PassesWorksHead(x, y, positions,
                       {"No units have been selected to make breastworks",
                        "Can only start or stop making breastworks in Movement Phase",
                        "Cannot make breastworks with units from other side", "Cannot create brestworks in water hex"})) {
    return false;
  }
  // Stakes and breastworks exclude each other in a hex, and CanArcherStakes holds the other half
  // of this rule.
  if (!HexStakes(x, y).IsEmpty()) return Refuse("Cannot make breastworks in hex with stakes");
  const DirectionSet built = Breastworks(x, y);
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader() || unit.Has(kBreastworks)) return true;
    if (!PassesInLineWorkTests(unit, "Only infantry in-line can make breastworks",
                               "Disrupted and routed units cannot make breastworks",
                               "Units that have moved cannot make breastworks")) {
      return false;
    }
    // A unit faces two hexsides, its facing and the next one clockwise. It is refused only when
    // both are built, so one free side is enough.
    if (built.Contains(unit.FacingDirection()) && built.Contains(unit.FacingDirection().Clockwise())) {
      return Refuse("Breastworks already exist on both facing sides");
    }
    return PassesFiredAndMeleed(unit);
  });
}

// Counts how many non-leaders are on and off a task and whether they face the same way. The
// callback returns true for each unit because this only gathers and must not cut the walk short.
Move::TaskModes Move::SelectionTaskModes(int x, int y, std::span<const int> positions,
                                         const std::function<bool(const MapUnit&)>& onTask) {
  TaskModes modes;
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader()) return true;
    // The conditional picks which counter to raise: of three units with two at the task, onTask
    // ends at 2 and offTask at 1.
    ++(onTask(unit) ? modes.onTask : modes.offTask);
    // The first non-leader with a valid facing becomes the measure for the others, so leaders
    // facing elsewhere do not spoil the match.
    if (!modes.facing.IsValid()) modes.facing = unit.FacingDirection();
    modes.sameFacing = modes.sameFacing && unit.FacingDirection() == modes.facing;
    return true;
  });
  return modes;
}

// Looks only at the two sides a facing covers and hands each neighbor to the caller's test. A side
// that leads off the map has no neighbor and is left out.
DirectionSet Move::FacedSidesWith(int x, int y, HexDirection facing, const std::function<bool(HexCoor)>& keep) const {
  DirectionSet sides;
  for (const HexDirection side : {facing, facing.Clockwise()}) {
    HexCoor neighbor;
    if (grid.Neighbor(side, x, y, neighbor) && keep(neighbor)) sides.Add(side);
  }
  return sides;
}

// Asks what the order would do and changes no unit. A text means refusal, stop means the whole
// selection is already building, and otherwise offered holds the sides to choose from. The outputs
// are reset first, so a refusal leaves no earlier answer in them.
CharString Move::CanStartBreastworks(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered) {
  ruleMessage = "";
  stop = false;
  offered = DirectionSet();
  if (!CanBreastworks(x, y, positions)) return ruleMessage;
  const TaskModes modes = SelectionTaskModes(x, y, positions, [](const MapUnit& unit) { return unit.Has(kBreastworks); });
  if (modes.IsMixedOrEmpty()) return Refusal("To build breastworks all units must be in the same mode");
  // Mixed and empty selections are already refused, so no unit off the task means that all of them
  // are building.
  if (modes.offTask == 0) {
    stop = true;
    return CharString();
  }
  if (!modes.sameFacing) return Refusal("Units conducting building operations must all be facing the same way");
  const DirectionSet built = Breastworks(x, y);
  // Only unbuilt sides are offered. If the facing side is built and the clockwise one is free, the
  // set holds just the clockwise one.
  offered = FacedSidesWith(x, y, modes.facing, [&](HexCoor neighbor) {
    return !built.Contains(HexDirection(x, y, neighbor.x, neighbor.y));
  });
  if (offered.IsEmpty()) return Refusal("No valid hexside to conduct breastworks operations on");
  return CharString();
}

// Flips each unit by its own state, so a mixed selection would swap roles rather than agree.
// CanStartBreastworks is the step that refuses mixtures and works out the valid sides, while side
// is stored here as given.
bool Move::DoBreastworks(int x, int y, std::span<const int> positions, HexDirection side) {
  if (!CanBreastworks(x, y, positions)) return false;
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.Has(kBreastworks)) {
      unit.Clear(kBreastworks);
      // The side being built is kept in miningDirection, so it is cleared along with the task.
      unit.miningDirection = HexDirection::None;
    } else {
      unit.Set(kBreastworks);
      unit.miningDirection = side;
    }
    return true;
  });
  return true;
}

CharString Move::TryBreastworks(int x, int y, std::span<const int> positions, HexDirection side) {
  return DoBreastworks(x, y, positions, side) ? CharString() : ruleMessage;
}

// Leaders get no exemption here, unlike in CanBreastworks: one in the selection must meet the same
// tests as the other units.
bool Move::CanArcherStakes(int x, int y, std::span<const int> positions) {
  if (!PassesWorksHead(x, y, positions,
                       {"No units have been selected to use archer stakes",
                        "Can only start or stop using archer stakes in Movement Phase",
                        "Cannot use archer stakes with units from other side", "Cannot use archer stakes in water hex"})) {
    return false;
  }
  // Breastworks on any side of the hex bar stakes for all units in it, so the answer is worked out
  // once before the walk.
  const bool breastworks = !Breastworks(x, y).IsEmpty();
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (!unit.Has(kHasStakes)) return Refuse("One or more units do not have the ability to use archer stakes");
    if (breastworks) return Refuse("Cannot use archer stakes in hex with breastworks");
    return PassesInLineWorkTests(unit, "Only infantry in-line can use archer stakes",
                                 "Disrupted and routed units cannot use archer stakes",
                                 "Units that have moved cannot use archer stakes") &&
           PassesFiredAndMeleed(unit);
  });
}

bool Move::DoArcherStakes(int x, int y, std::span<const int> positions) {
  if (!CanArcherStakes(x, y, positions)) return false;
  EachSelectedPasses(x, y, positions, [](MapUnit& unit) {
    unit.Set(kStakesPlaced);
    return true;
  });
  return true;
}

CharString Move::TryArcherStakes(int x, int y, std::span<const int> positions) {
  return DoArcherStakes(x, y, positions) ? CharString() : ruleMessage;
}

// Tests the order for each unit but not whether a ladder already stands in the hex, which
// CanDeployLadders checks. Leaders in the selection pass untested.
bool Move::CanUseLadders(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to use ladders") ||
      !RefuseUnlessMovementPhase("Cannot use ladders unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot use ladders of units from other side")) {
    return false;
  }
  if (grid.IsObstructedTerrain(x, y, false, true)) return Refuse("Units cannot use ladders in obstructed terrain");
  if (!RefuseInWater(x, y, "Cannot use ladders in water hex")) return false;
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader()) return true;
    if (!unit.Has(kHasLadder)) return Refuse("Unit does not have ladders");
    if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot use ladders");
    if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot use ladders");
    if (unit.Has(kMining)) return Refuse("Units conducting minor operations cannot use ladders");
    if (!PassesFired(unit, "Units that have fired cannot use ladders")) return false;
    if (!IsInfantry(unit)) return Refuse("Only infantry units can use ladders");
    if (!unit.Has(kTravel)) return Refuse("Only infantry units in column can use ladders");
    if (!IsInGoodOrder(unit)) return Refuse("Routed or disordered units cannot use ladders");
    if (!PassesMeleed(unit, "Units that have meleed cannot use ladders")) return false;
    // The minimum itself is enough: 25 men may carry a ladder, 24 may not.
    if (unit.strength < kLadderMinimumMen) return Refuse("Unit strength is too low to use ladders");
    // A default HexCoor stands for no wall found. The unit is refused only if neither kind of wall
    // lies before it.
    if (FacedWallA(unit, x, y, false) == HexCoor() && FacedWallB(unit, x, y, false) == HexCoor()) {
      return Refuse("Unit must be facing a Fort Wall to use ladders");
    }
    // Using ladders costs as much as a change of mode, so the unit must have that much movement
    // left.
    return PassesAllowance(unit, ModeChangeCost(unit), AllowanceForm::Item);
  });
}

// Here stop starts out true and turns false only when the order can go ahead, so each refusal
// leaves it set. On success offered holds the faced sides that have a fort wall.
CharString Move::CanDeployLadders(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered) {
  ruleMessage = "";
  stop = true;
  offered = DirectionSet();
  if (HasLadder(x, y)) return Refusal("Hex already contains a deployed ladder");
  if (!CanUseLadders(x, y, positions)) return ruleMessage;
  // No unit counts as on the task because only the common facing is wanted from the tally.
  const TaskModes modes = SelectionTaskModes(x, y, positions, [](const MapUnit&) { return false; });
  if (!modes.sameFacing) return Refusal("Units using ladders must all be facing the same way");
  // Either kind of fort wall qualifies. With a wall on the facing side and open ground clockwise
  // of it, only the facing side is offered.
  offered = FacedSidesWith(x, y, modes.facing, [&](HexCoor neighbor) {
    return IsFortWallA(neighbor.x, neighbor.y) || IsFortWallB(neighbor.x, neighbor.y);
  });
  if (offered.IsEmpty()) return Refusal("Unit must be facing a Fort Wall to use ladders");
  stop = false;
  return CharString();
}

bool Move::DoUseLadders(int x, int y, std::span<const int> positions, HexDirection target) {
  if (!CanUseLadders(x, y, positions)) return false;
  SpendLadderChangeMoves(x, y, positions);
  DeployLadders(x, y, positions, DirectionSet(target.Value()));
  return true;
}

CharString Move::TryUseLadders(int x, int y, std::span<const int> positions, HexDirection target) {
  return DoUseLadders(x, y, positions, target) ? CharString() : ruleMessage;
}

// Each selected unit must be an engineer, with no exemption for leaders. The movement for a mode
// change must still be available, since DoSapper spends it.
bool Move::CanSapper(int x, int y, std::span<const int> positions) {
  if (!PassesWorksHead(x, y, positions,
                       {"No units have been selected to change to sapper",
                        "Cannot change to sapper unless in Movement Phase", "Cannot change to sapper from other side",
                        "Cannot change Sapper in water hex"})) {
    return false;
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (!unit.item || !unit.item->IsEngineer()) return Refuse("Unit is not capable of Mining Operations");
    if (!PassesFired(unit, "Units that have fired cannot change to sapper")) return false;
    if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot perform mining operation");
    if (!IsInGoodOrder(unit)) return Refuse("Routed or disordered units cannot perform mining operation");
    return PassesMeleed(unit, "Units that have meleed cannot change to sapper") &&
           PassesAllowance(unit, ModeChangeCost(unit), AllowanceForm::Item);
  });
}

// Answers in the same way as CanStartBreastworks, with a refusal text, stop, or a set of sides. A
// selection that is already mining gets stop before any wall or unit test, whereas DoSapper runs
// CanSapper in both cases.
CharString Move::CanStartMining(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered) {
  constexpr const char* kSameMode = "To change sapper all units must be in the same mode";
  constexpr const char* kFacingFort = "Units conducting mining operations must be facing the fort hex";
  ruleMessage = "";
  stop = false;
  offered = DirectionSet();
  if (positions.empty()) return Refusal(kSameMode);
  const TaskModes modes = SelectionTaskModes(x, y, positions, [](const MapUnit& unit) { return unit.Has(kMining); });
  if (modes.IsMixedOrEmpty()) return Refusal(kSameMode);
  if (modes.offTask == 0) {
    stop = true;
    return CharString();
  }
  if (!modes.sameFacing) return Refusal("Units conducting mining operations must all be facing the same way");
  DirectionSet fortSides;
  // All sides are searched first, regardless of facing, so a hex with no wall beside it gets its
  // own refusal instead of the one about facing.
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    HexCoor neighbor;
    if (grid.Neighbor(side, x, y, neighbor) && IsStandingWallOrTower(neighbor.x, neighbor.y)) fortSides.Add(side);
  }
  if (fortSides.IsEmpty()) return Refusal("There are no fort walls are to conduct mining operations against");
  bool facesFort = true;
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader()) return true;
    const DirectionSet faced = StandingWallSidesToward(unit, x, y);
    // Kept apart from the shared set so that one unit facing no wall settles the refusal, whatever
    // the others face.
    facesFort = facesFort && !faced.IsEmpty();
    // Narrows the set to walls that every non-leader faces. If the hex has walls on two sides and
    // one unit faces only the first, only the first is offered.
    fortSides = DirectionSet(fortSides.Bits() & faced.Bits());
    return true;
  });
  if (!facesFort || fortSides.IsEmpty()) return Refusal(kFacingFort);
  if (!CanSapper(x, y, positions)) return ruleMessage;
  offered = fortSides;
  return CharString();
}

// The threat check comes after the tests, so a refused order neither disorders anyone nor adds to
// the report.
bool Move::DoSapper(int x, int y, std::span<const int> positions, CharString& report, HexDirection side) {
  if (!CanSapper(x, y, positions)) return false;
  ModeChangeThreatAndUndo(x, y, positions, report);
  // The spender charges units not mining: those starting now, then those that stopped.
  SpendSapperChangeMoves(x, y, positions);
  // The toggle must stay between the two charges. A unit that starts is charged before it and a
  // unit that stops after it, so each pays once.
  ToggleSapper(x, y, positions, side);
  SpendSapperChangeMoves(x, y, positions);
  return true;
}

CharString Move::TrySapper(int x, int y, std::span<const int> positions, CharString& report, HexDirection side) {
  return DoSapper(x, y, positions, report, side) ? CharString() : ruleMessage;
}

bool Move::CanToggleRepair(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to repair") ||
      !RefuseUnlessMovementPhase("Can only toggle repairing in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot toggle repairing with units from other side")) {
    return false;
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    // A unit already repairing passes at once, so it can be stopped even if the bridge is no
    // longer damaged or the enemy has taken it.
    if (unit.Has(kRepairing)) return true;
    if (!unit.item || !unit.item->IsEngineer()) {
      // The text depends on the engine variant and is put together here, so it is written to
      // ruleMessage directly and false is returned by hand.
      ruleMessage = CharString("Only ") + LowerEngineerWord(engineVariant) + " units can repair bridges";
      return false;
    }
    // A default HexCoor means no damaged bridge was found for this unit. This has to be tested
    // before the coordinates are used to look up who holds the hex.
    const HexCoor damaged = FindBridgeToRepair(unit, x, y);
    if (damaged == HexCoor()) return Refuse("Repairing can only occur when facing hex containing damaged bridge");
    if (HexSide(damaged.x, damaged.y, 0) == EnemySide()) {
      return Refuse("Cannot repair bridge or fort wall occupied by other side");
    }
    if (!IsInGoodOrder(unit)) return Refuse("Disrupted and routed units cannot repair bridges");
    if (unit.movementUsed != 0) return Refuse("Units that have moved cannot repair in same turn");
    return PassesFiredAndMeleed(unit);
  });
}

// Each unit flips by its own state, so a mixed selection has some units start while others stop.
// Unlike mining, no movement is charged here.
bool Move::DoToggleRepair(int x, int y, std::span<const int> positions) {
  if (!CanToggleRepair(x, y, positions)) return false;
  const bool night = IsNight();
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    bool started = false;
    if (unit.Has(kRepairing)) {
      unit.Clear(kRepairing);
    } else if (unit.item && unit.item->IsEngineer()) {
      unit.Set(kRepairing);
      started = true;
    } else {
      return true;
    }
    // Called for both starting and stopping, with the flag telling which, so that fatigue for
    // night work can follow the change either way.
    NightWorkFatigue(unit, night, started);
    return true;
  });
  return true;
}

CharString Move::TryToggleRepair(int x, int y, std::span<const int> positions) {
  return DoToggleRepair(x, y, positions) ? CharString() : ruleMessage;
}
