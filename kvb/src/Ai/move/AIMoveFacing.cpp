// Facing of computer units: the test of a facing and the turns that mend a bad one.
//
// A unit's front is the hexside it faces and the next one clockwise; the other four are
// its flanks and rear. A facing is bad when the enemy is nearer on a flank or the rear
// than in front. Where every facing is bad, no facing is chosen and nothing turns, so the
// movement step never finds the same turn to make again and again.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The flank and rear hexsides, as clockwise steps from the facing, in the order examined.
constexpr int kFacingFlankSteps[] = {3, 4, 2, 5};

// In the siege engine variant, a siege engine, a siege tower, a ladder carrier or an
// engineer may keep a breach in front of it.
bool FacesForBreach(const AIMove& game, const MapUnit& unit) {
  if (engineVariant != kSiegeEngineVariant) return false;
  return AIMove::IsWeaponTypeN(unit) || game.IsSiegeTower(unit) || unit.Has(kHasLadder) ||
         (unit.item != nullptr && unit.item->IsEngineer());
}

// A unit of the phasing side's enemy in the hex passes the test.
bool HexHoldsEnemyWhere(const AIMove& game, HexCoor hex, bool (*test)(const MapUnit&)) {
  const int enemy = OtherSide(game.turnState.side);
  const UnitStack& stack = game.unitStacks.At(hex.x, hex.y);
  return std::any_of(stack.begin(), stack.end(),
                     [&](const MapUnit& unit) { return UnitSide(unit) == enemy && test(unit); });
}

// The positions of the selected units of the stack that face the direction.
std::vector<int> SelectedFacing(const UnitStack& stack, std::span<const int> positions, HexDirection facing) {
  std::vector<int> facingIt;
  for (const int position : positions) {
    const UnitNode* node = UnitAtPosition(stack, position);
    if (node != nullptr && node->value.FacingDirection() == facing) facingIt.push_back(position);
  }
  return facingIt;
}

bool FacingIsShip(const MapUnit& unit) { return unit.IsShip(); }

}  // namespace

bool AIMove::IsFacingGood(int x, int y, HexDirection facing, bool gate, bool breach) const {
  HexCoor front;
  HexCoor frontRight;
  if (!grid.IsOnMap(x, y) || !facing.IsSingle() || !grid.Neighbor(facing, x, y, front) ||
      !grid.Neighbor(facing.Clockwise(), x, y, frontRight)) {
    return false;
  }
  const HexCoor fronts[] = {front, frontRight};
  if (gate && IsGateDestroyed(front.x, front.y) && IsGateDestroyed(frontRight.x, frontRight.y)) return true;
  if (breach && IsBreachedWallOrTower(front.x, front.y) && IsBreachedWallOrTower(frontRight.x, frontRight.y)) {
    return true;
  }
  const bool inBreach = Forces::IsBreachedFortHex(x, y);
  const bool ship = HexHasShip(x, y);
  for (const HexCoor hex : fronts) {
    const bool assaulted =
        EnemyDistance(hex.x, hex.y) == 0 && (IsBreachedWallOrTower(hex.x, hex.y) || IsSiegeTowerManned(hex.x, hex.y));
    if (inBreach && assaulted) return true;
    if (ship && HexHoldsEnemyWhere(*this, hex, &Count::IsShallowShip)) return true;
  }
  const int here = EnemyDistance(x, y);
  const int farthestInFront = std::max(EnemyDistance(front.x, front.y), EnemyDistance(frontRight.x, frontRight.y));
  const bool skirmishers = HexAllSkirmishers(x, y);
  for (const int steps : kFacingFlankSteps) {
    HexCoor flank;
    if (!grid.Neighbor(facing.Rotate(steps), x, y, flank)) continue;
    const int enemy = EnemyDistance(flank.x, flank.y);
    const bool climbable =
        Forces::IsBreachedFortHex(flank.x, flank.y) || HasSiegeTower(flank.x, flank.y) || HasLadder(flank.x, flank.y);
    if (inBreach && climbable && enemy == 0) return false;
    if (ship && HexHoldsEnemyWhere(*this, flank, &FacingIsShip)) return false;
    if (enemy < farthestInFront && enemy < here && !skirmishers) return false;
  }
  return true;
}

bool AIMove::FaceEnemy(int x, int y, std::span<const int> positions) {
  bool turned = false;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node == nullptr) continue;
    const HexDirection facing = node->value.FacingDirection();
    if (IsFacingGood(x, y, facing, false, FacesForBreach(*this, node->value))) continue;
    turned = TurnSelection(positions, x, y, facing) || turned;
  }
  return turned;
}

bool AIMove::FaceLikeLeader(int x, int y, std::span<const int> positions, const AiOrder& order) {
  const HexDirection wanted = order.leaderHex.IsSet() ? order.leader.FacingDirection() : HexDirection::None;
  const bool breach = std::ranges::any_of(positions, [&](int position) {
    const UnitNode* node = UnitAt(x, y, position);
    return node != nullptr && FacesForBreach(*this, node->value);
  });
  if (!wanted.IsSingle() || !IsFacingGood(x, y, wanted, false, breach)) return FaceEnemy(x, y, positions);
  // Units of one facing turn together: the rules turn the formed units of a hex at once.
  bool turned = false;
  for (HexDirection from = HexDirection::Up; from.IsValid(); from.Next()) {
    const std::vector<int> group = SelectedFacing(unitStacks.At(x, y), positions, from);
    if (from != wanted && !group.empty()) turned = TurnToFacing(x, y, group, from, wanted) || turned;
  }
  return turned;
}

bool AIMove::TurnSelection(std::span<const int> positions, int x, int y, HexDirection current) {
  const HexDirection to = FacingToward(x, y, current);
  if (!to.IsValid()) return false;
  std::vector<int> turning = SelectedFacing(unitStacks.At(x, y), positions, current);
  std::erase_if(turning, [&](int position) { return !CanBeTurned(x, y, UnitAt(x, y, position)); });
  std::string gathered = "Changing facing of units" + HexLocationText(x, y).str() + "\n";
  if (!IsAutomaticWithFow(turnState.side)) gathered += UnitLines(x, y, turning, ",\n");
  if (turning.empty() || !TurnToFacing(x, y, turning, current, to)) return false;
  if (moveState.stepText.Length() != 0) moveState.stepText += "\n";
  moveState.stepText += (gathered + " to " + SectorName(to).str()).c_str();
  if (!CanSeeHex(x, y)) moveState.stepText = kHiddenMoveText;
  return true;
}

bool AIMove::TurnOrganization(const Item* organization, int x, int y, HexDirection current) {
  const HexDirection to = FacingToward(x, y, current);
  if (!to.IsValid() || organization == nullptr) return false;
  std::vector<int> turning;
  int position = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
    ++position;
    const MapUnit& unit = node->value;
    const bool member = unit.Organization() == organization || unit.item == organization;
    if (member && unit.FacingDirection() == current && CanBeTurned(x, y, node)) turning.push_back(position);
  }
  if (turning.empty()) return false;
  std::string text = "Changing facing of units" + HexLocationText(x, y).str() + "\n";
  if (!IsAutomaticWithFow(turnState.side)) text += UnitLines(x, y, turning, " \n");
  const bool stopped = StopConstruction(x, y, turning);
  const bool turned = TurnToFacing(x, y, turning, current, to);
  if (!stopped && !turned) return false;
  moveState.stepText = CanSeeHex(x, y) ? (text + "to " + SectorName(to).str()).c_str() : kHiddenMoveText;
  return true;
}

bool AIMove::FaceEnemyAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const int enemy = EnemyDistance(hex.x, hex.y);
  if (enemy > AiDistanceLimit3(turnState.side)) return false;
  if (EnemySpottedLevel(hex.x, hex.y) == 0 && enemy > AreaDistanceCap()) return false;
  const MapUnit& faced = unit->value;
  if (faced.Has(kRouted) || faced.Has(kUncrewed) || faced.IsSupply()) return false;
  if (IsGun(faced) && faced.Has(kTravel) && !faced.IsShip()) return false;
  const HexDirection facing = faced.FacingDirection();
  if (IsFacingGood(hex.x, hex.y, facing, false, FacesForBreach(*this, faced))) return false;
  if (!TurnOrganization(faced.Organization(), hex.x, hex.y, facing)) return false;
  movedHexes.Append(hex);
  return true;
}
