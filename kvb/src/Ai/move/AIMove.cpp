#include "kvb/src/Ai/move/AIMove.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Ai/battlefile/BattleFileLine.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The game id whose every engine variant gives units able to fire and move their own treatment.
constexpr int kFireAndMoveGameId = 0;
// The largest alternation state of the line target.
constexpr int kMaxSidestepState = 2;

}  // namespace

AIMove::AIMove() = default;

AIMove::~AIMove() = default;

bool AIMove::WriteBattle(std::ostream& out) const { return AIFire::WriteBattle(out); }

// A battle read afresh starts the order being worked on with every pass open; a failed
// read leaves the movement under way as it was.
bool AIMove::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  if (!AIFire::ReadBattle(in, errorText, upgrade)) return false;
  AiMoveState& state = moveState;
  state.loneUnitOrder = false;
  state.OpenPasses();
  // The file does not carry them: the next strategic move and line target set them again.
  state.destinationHex = HexCoor();
  state.lineArm = -1;
  return true;
}

bool AIMove::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  // A scenario that does not open leaves the game, and the movement under way, as they were.
  if (!AIFire::OpenScenario(in, report, lists)) return false;
  moveState.Reset();
  return true;
}

CharString AIMove::NextPhase(CharString& report, PhaseReportLists& lists) {
  moveState.Reset();
  return AIFire::NextPhase(report, lists);
}

// After the computer opponent's orders: the line target, screen hex and line-target
// alternation of the movement under way, on one line of seven numbers.
void AIMove::WriteLaterSections(std::ostream& out) const {
  AIFire::WriteLaterSections(out);
  moveState.targetHex.Write(out) << ' ';
  moveState.screenHex.Write(out) << ' ';
  moveState.sidestepHex.Write(out) << ' ' << moveState.sidestepState << '\n';
}

bool AIMove::ReadLaterSections(std::istream& in) {
  if (!AIFire::ReadLaterSections(in)) return false;
  // A battle of an older version may end here, and its movement starts afresh.
  if (const LaterSection found = FindLaterSection(in, "the computer's movement line"); found != LaterSection::Present) {
    moveState.targetHex = moveState.screenHex = moveState.sidestepHex = HexCoor();
    moveState.sidestepState = 0;
    return found == LaterSection::Absent;
  }
  HexCoor target;
  HexCoor screen;
  HexCoor sidestep;
  int sidestepState = 0;
  BattleFileLine line(in);
  std::string reason;
  if (!line.Take(reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  std::istream& words = line.Words();
  if (!target.Read(words) || !screen.Read(words) || !sidestep.Read(words) || !(words >> sidestepState) ||
      !line.IsUsedUp()) {
    readErrorText = "the computer's movement line is missing or not seven numbers";
    return false;
  }
  for (const HexCoor hex : {target, screen, sidestep}) {
    if (hex != HexCoor() && !grid.IsOnMap(hex.x, hex.y)) {
      readErrorText = ("the computer's movement line names the hex " + std::to_string(hex.x) + "," +
                       std::to_string(hex.y) + ", which is not on the map")
                          .c_str();
      return false;
    }
  }
  if (sidestepState < 0 || sidestepState > kMaxSidestepState) {
    readErrorText =
        ("the computer's line-target state " + std::to_string(sidestepState) + " is outside 0 to 2").c_str();
    return false;
  }
  moveState.targetHex = target;
  moveState.screenHex = screen;
  moveState.sidestepHex = sidestep;
  moveState.sidestepState = sidestepState;
  line.Accept();
  return true;
}

bool AIMove::UsesFireAndMove() const { return engineVariant == kSiegeEngineVariant || gameId == kFireAndMoveGameId; }

int AIMove::AreaDistanceCap() const { return ScaledParameter(kAiAreaDistanceCap); }

int AIMove::FormationRange() const { return ScaledParameter(kAiFormationRange); }

int AIMove::ChargeRange() const { return ScaledParameter(kAiChargeRange); }

int AIMove::CloseFormationRange() const { return ScaledParameter(kAiCloseFormationRange); }

bool AIMove::ShouldHoldPosition(const MapUnit& unit, int x, int y) {
  if (unit.item == nullptr || !grid.IsOnMap(x, y)) return false;
  const bool defend = IsUnitOnDefendOrder(unit);
  AiOrder order;
  const bool hasOrder = OrderOfUnit(unit, order);
  const bool holdsGoal = hasOrder && OrderHoldsGoal(order, ItemKind::Level4);
  const HexCoor goal = hasOrder ? order.destination : HexCoor();
  if (GetPdtTable()->MovementAllowance(unit, false) == 0 || unit.Has(kFixed)) return true;
  if (GetPdtTable()->IsSiegeScenario()) {
    const std::optional<bool> siegeAnswer = SiegeHold(unit, x, y, defend);
    if (siegeAnswer) return *siegeAnswer;
  }
  if (grid.IsWater(x, y)) return false;
  if (holdsGoal && HexHasCrossing(x, y)) return false;
  if (defend && DefenderHolds(unit, x, y, holdsGoal, goal)) return true;
  if (!IsArtillery(unit) || !grid.IsOnMap(goal.x, goal.y)) return false;
  if (goal == HexCoor(x, y)) return true;
  const int enemy = EnemyDistance(x, y);
  if (scanHex == HexCoor(x, y) && IsSpottedByEnemy(x, y, UnitSide(unit))) {
    if (!SeesEnemyWithin(x, y, UnitSide(unit), FireReach(unit, true))) return false;
    return enemy <= FireReach(unit, false);
  }
  if (unit.Has(kTravel)) return false;
  return EnemyDistance(goal.x, goal.y) < enemy;
}

// The siege rules of holding: an answer, or none when the general rules decide.
std::optional<bool> AIMove::SiegeHold(const MapUnit& unit, int x, int y, bool defend) {
  const bool besieger = HasWeaponLetter(unit, 'N') || IsSiegeTower(unit) || unit.Has(kHasLadder);
  if (besieger && CountStructureNeighbours(x, y, true, false, 1)) return true;
  const int enemy = OtherSide(UnitSide(unit));
  if (unit.item->IsEngineer() && CountStructureNeighbours(x, y, true, false, 2) && !IsAdjacentToSide(x, y, enemy)) {
    return true;
  }
  bool lost = false;
  if (FortIndex(x, y, lost) == 0) return std::nullopt;
  if (unit.Has(kOnWall) && defend) {
    if (!lost) return true;
    if (EnemyDistance(x, y) <= AiBaseRange() && HasRangedLoad(unit)) return true;
  }
  if (lost && defend) return std::nullopt;
  return false;
}

// An armed, deployed defender in good heart holds good ground, guns it guards and its goal.
bool AIMove::DefenderHolds(const MapUnit& unit, int x, int y, bool holdsGoal, HexCoor goal) {
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.item->IsUnarmed() || unit.InTravelFormation()) {
    return false;
  }
  const int side = UnitSide(unit);
  const int reach = AreaDistanceCap();
  const Objective& objective = objectives.At(x, y);
  if (IsInfantry(unit)) {
    if (HexHasGunsOf(x, y, side) && EnemyFormedDistance(x, y) <= reach) return true;
    if ((IsProtectedHex(x, y) || objective.kind == kPointObjective) && EnemyDistance(x, y) <= reach) return true;
  }
  if (IsGun(unit) && (IsProtectedHex(x, y) || (IsSide(side) && objective.value[side] > 0))) return true;
  return holdsGoal && HexDistance(goal.x, goal.y, x, y) <= reach;
}

bool AIMove::HexHasGunsOf(int x, int y, int side) const {
  const auto gunOfSide = [side](const MapUnit& u) { return IsGun(u) && UnitSide(u) == side; };
  const UnitStack& stack = unitStacks.At(x, y);
  return std::any_of(stack.begin(), stack.end(), gunOfSide);
}

bool AIMove::IsSpottedByEnemy(int x, int y, int side) const {
  const int enemy = OtherSide(side);
  return IsSide(enemy) && spotted[enemy].At(x, y) == 1;
}

bool AIMove::SeesEnemyWithin(int x, int y, int side, int range) {
  const int enemy = OtherSide(side);
  if (!IsSide(enemy)) return false;
  for (int tx = std::max(x - range, 0); tx <= std::min(x + range, grid.Width() - 1); ++tx) {
    for (int ty = std::max(y - range, 0); ty <= std::min(y + range, grid.Height() - 1); ++ty) {
      if (HexDistance(x, y, tx, ty) > range || !HasSideUnits(tx, ty, enemy)) continue;
      if (HasLineOfSight(x, y, tx, ty)) return true;
    }
  }
  return false;
}
