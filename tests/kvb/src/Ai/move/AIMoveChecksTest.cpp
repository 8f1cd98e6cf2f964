/*
 * Puts small stacks of units around kPost and asks the computer player's movement checks about
 * them: who may move, deploy, turn or mix, what is protected, and how near or how costly something
 * is. A test queues its units on builder, calls Build, and only then changes units, terrain, flags
 * or supply through game. Most checks are asked, one condition is changed and they are asked
 * again, so later expectations rest on the state left by earlier statements. Positions in a stack
 * count from 1 in the order the units were placed. Where a change must not last, the test works on
 * a copy of the MapUnit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathQuery.h"
#include "tests/kvb/src/Ai/move/SharedOpsGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using sharedops::kPost;
using sharedops::SharedOpsTest;

// The table varies one state at a time on the same spearmen. Disorder does not bar a unit, while a
// rout, a fixed unit, a march tail or a skirmish detachment does.
TEST_F(SharedOpsTest, TheEligibleUnitsAreTheOrganisationsFreeCombatUnits) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kVane, kPost).Unit(oob::kMilitia, HexCoor(8, 2));
  Build();
  const Item* company = ItemAt(oob::kFirstCompany);
  const MapUnit& spearmen = UnitAt(kPost, 1);
  const struct {
    const char* what;
    const Item* organization;
    std::function<void(MapUnit&)> change;
    // With this false a unit that has spent movement still counts; the two "moved" rows differ in
    // nothing else.
    bool skipMoved;
    bool eligible;
  } cases[] = {
      {"a fresh unit", company, [](MapUnit&) {}, true, true},
      {"no organisation asked", nullptr, [](MapUnit&) {}, true, true},
      {"moved, skipping moved ones", company, [](MapUnit& u) { u.movementUsed = 1; }, true, false},
      {"moved, not skipping", company, [](MapUnit& u) { u.movementUsed = 1; }, false, true},
      {"a column-of-march tail", company, [](MapUnit& u) { u.Set(kMarchChild); }, true, false},
      {"routed", company, [](MapUnit& u) { u.Set(kRouted); }, true, false},
      {"fixed", company, [](MapUnit& u) { u.Set(kFixed); }, true, false},
      {"a skirmish detachment", company, [](MapUnit& u) { u.Set(kSkirmish); }, true, false},
      {"disordered", company, [](MapUnit& u) { u.Set(kDisordered); }, true, true},
  };
  for (const auto& c : cases) {
    // A copy for each row keeps one row's state out of the next and leaves the unit in the stack
    // fresh.
    MapUnit unit = spearmen;
    c.change(unit);
    EXPECT_EQ(game->IsEligibleUnit(c.organization, unit, c.skipMoved), c.eligible) << c.what;
  }
  // Both units here are unchanged, so the refusal comes from what they are and not from their
  // state.
  EXPECT_FALSE(game->IsEligibleUnit(company, UnitAt(HexCoor(8, 2), 1), true)) << "another organisation";
  EXPECT_FALSE(game->IsEligibleUnit(company, UnitAt(kPost, 2), true)) << "a leader";
}

// The threshold is inclusive: one point below two thirds is not tired, exactly two thirds is. Only
// the spearmen can make this selection tired, since the other selected unit is a leader.
TEST_F(SharedOpsTest, TirednessCountsTwoThirdsOfTheAllowanceOfFitCombatUnits) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kVane, kPost);
  Build();
  MapUnit& spearmen = UnitAt(kPost, 1);
  const int allowance = game->GetPdtTable()->MovementAllowance(spearmen, false);
  const std::vector<int> both = {1, 2};
  // Multiplying before dividing matters in whole numbers: an allowance of 10 gives 20 / 3 = 6, so
  // 5 spent is not tired and 6 is.
  spearmen.movementUsed = allowance * 2 / 3 - 1;
  EXPECT_FALSE(game->IsTired(kPost.x, kPost.y, both));
  spearmen.movementUsed = allowance * 2 / 3;
  EXPECT_TRUE(game->IsTired(kPost.x, kPost.y, both));
  // The movement spent stays at the threshold, so only the disorder can turn the answer back to
  // false.
  spearmen.Set(kDisordered);
  EXPECT_FALSE(game->IsTired(kPost.x, kPost.y, both)) << "a disordered unit does not count";
  // The spearmen are still disordered here, which leaves the leader's 99 points as the only thing
  // that could count.
  UnitAt(kPost, 2).movementUsed = 99;
  EXPECT_FALSE(game->IsTired(kPost.x, kPost.y, both)) << "nor a leader";
}

TEST_F(SharedOpsTest, UnitPredicatesOfBlockDetachmentsAndTurning) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMangonel, kPost).Unit(oob::kWagons, kPost).Unit(oob::kVane, kPost);
  Build();
  // A copy, so the kBlock set on it further down never reaches the stack; the unit turned by
  // CanBeTurned is still out of block.
  MapUnit spearmen = UnitAt(kPost, 1);
  // The spearmen are not in block yet. With true as second argument that does not matter, with
  // false the answer follows kBlock, as the check after Set(kBlock) shows.
  EXPECT_TRUE(game->InBlockAs(spearmen, true));
  EXPECT_FALSE(game->InBlockAs(spearmen, false));
  EXPECT_TRUE(game->IsNotDetachment(spearmen));
  EXPECT_TRUE(game->MayLeaveBlock(spearmen, kPost.x, kPost.y));
  EXPECT_FALSE(game->MayLeaveBlock(UnitAt(kPost, 2), kPost.x, kPost.y)) << "a gun";
  EXPECT_FALSE(game->IsNotDetachment(UnitAt(kPost, 4))) << "a leader is no combat unit";
  for (const std::uint32_t detached : {kSkirmish, kSquadron}) {
    MapUnit detachment = spearmen;
    detachment.Set(static_cast<UnitState>(detached));
    EXPECT_FALSE(game->IsNotDetachment(detachment)) << detached;
  }
  spearmen.Set(kBlock);
  EXPECT_TRUE(game->InBlockAs(spearmen, false));
  EXPECT_TRUE(game->MayLeaveBlock(spearmen, kPost.x, kPost.y)) << "no enemy cavalry anywhere";
  const UnitStack& stack = game->unitStacks[kPost.x][kPost.y];
  EXPECT_TRUE(game->CanBeTurned(kPost.x, kPost.y, stack.At(1)));
  EXPECT_FALSE(game->CanBeTurned(kPost.x, kPost.y, stack.At(3))) << "supply wagons";
  // This changes the gun in the stack itself, because CanBeTurned is given the stack's node and
  // not a copy.
  stack.At(2)->value.Set(kUncrewed);
  EXPECT_FALSE(game->CanBeTurned(kPost.x, kPost.y, stack.At(2))) << "a captured gun nobody holds";
}

// Each kind of protection is removed before the next is tried, so no check passes on the strength
// of an earlier one.
TEST_F(SharedOpsTest, AProtectedHexIsAChateauATrenchOrWalledAllRound) {
  Build();
  EXPECT_FALSE(game->IsProtectedHex(kPost.x, kPost.y));
  game->grid.Cell(kPost.x, kPost.y).terrain = TerrainType::Chateau;
  EXPECT_TRUE(game->IsProtectedHex(kPost.x, kPost.y));
  game->grid.Cell(kPost.x, kPost.y).terrain = TerrainType::Clear;
  game->hexFlags[kPost.x][kPost.y] = kTrenchFlag;
  EXPECT_TRUE(game->IsProtectedHex(kPost.x, kPost.y));
  game->hexFlags[kPost.x][kPost.y] = 0;
  // The check comes before the side is closed, so it is made with 0 to 5 sides walled and must
  // fail each time; only the sixth side protects the hex. The side facing down gets a gate, which
  // closes it as well as a high wall does.
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    EXPECT_FALSE(game->IsProtectedHex(kPost.x, kPost.y)) << "open to " << side.Name().str();
    game->grid.Cell(kPost.x, kPost.y).SetFeature(side, side == HexDirection::Down ? HexsideFeature::Gate : HexsideFeature::High);
  }
  EXPECT_TRUE(game->IsProtectedHex(kPost.x, kPost.y));
  // A corner hex needs only the sides toward the map.
  int onMap = 0;
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    HexCoor neighbour;
    // Sides that lead off the map are skipped and stay open, so the check below passes only if
    // they are not asked for.
    if (!game->grid.Neighbor(side, 0, 0, neighbour)) continue;
    ++onMap;
    game->grid.Cell(0, 0).SetFeature(side, HexsideFeature::High);
  }
  // If all six neighbours were on the map, the corner would be an ordinary hex and the next check
  // would show nothing new.
  ASSERT_LT(onMap, 6);
  EXPECT_TRUE(game->IsProtectedHex(0, 0));
  EXPECT_FALSE(game->IsProtectedHex(-1, 0));
}

// The stack is skirmishers at 1, formed spearmen at 2 and formed archers at 3. Position 3 gives
// false although skirmishers stand at the top of the stack, so having them somewhere above is not
// enough.
TEST_F(SharedOpsTest, DetachmentTestsLookAtTheSkirmishersOfTheStack) {
  builder.Unit(oob::kArchers, kPost, {.state = kSkirmish}).Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, kPost);
  Build();
  const UnitStack& stack = game->unitStacks[kPost.x][kPost.y];
  EXPECT_TRUE(game->DetachmentsAbove(kPost.x, kPost.y, stack.At(2)));
  EXPECT_FALSE(game->DetachmentsAbove(kPost.x, kPost.y, stack.At(3)));
  EXPECT_TRUE(game->DetachmentsAbove(kPost.x, kPost.y, stack.At(1)));
  EXPECT_FALSE(game->DetachmentsAbove(kPost.x, kPost.y, nullptr)) << "not in the hex";
  EXPECT_FALSE(game->HasMovedDetachment(kPost.x, kPost.y));
  // The formed archers move first and must not count; the skirmishers' own movement then changes
  // the answer.
  UnitAt(kPost, 3).movementUsed = 2;
  EXPECT_FALSE(game->HasMovedDetachment(kPost.x, kPost.y)) << "not a detachment";
  UnitAt(kPost, 1).movementUsed = 2;
  EXPECT_TRUE(game->HasMovedDetachment(kPost.x, kPost.y));
  // Selecting only position 1 leaves the spearmen and the formed archers unselected, both
  // deployed. Once the spearmen change to travel they are the unselected foot in column, and
  // adding position 2 to the selection removes them from the count.
  const std::vector<int> skirmishers = {1};
  EXPECT_FALSE(game->HasUnselectedFootInColumn(kPost.x, kPost.y, skirmishers));
  EXPECT_TRUE(game->HasUnselectedDeployed(kPost.x, kPost.y, skirmishers));
  UnitAt(kPost, 2).ToggleTravel();
  EXPECT_TRUE(game->HasUnselectedFootInColumn(kPost.x, kPost.y, skirmishers));
  EXPECT_FALSE(game->HasUnselectedFootInColumn(kPost.x, kPost.y, std::vector<int>{1, 2}));
}

// The movability test of the march: the order, the enemy and, for guns, their reach.
TEST_F(SharedOpsTest, WhoMayMarchDependsOnTheOrderTheEnemyAndTheGunsReach) {
  // The militia at (4, 3) stands 3 hexes up the column from the post at (4, 6), within the guns'
  // reach.
  builder.Unit(oob::kSpearmen, kPost)
      .Unit(oob::kMangonel, kPost)
      .Unit(oob::kMangonel, kPost, {.state = kTravel})
      .Unit(oob::kMilitia, HexCoor(4, 3));
  Build();
  game->PrepareComputerTurn();
  // Guns need ammunition to march, so this supply keeps that condition from deciding the gun rows;
  // it is set to 0 further down to test it.
  game->supplyPoints[oob::kFerrowen] = 10;
  game->spotted[1][kPost.x][kPost.y] = 1;
  AiOrder attack;
  attack.type = kAiAttack;
  AiOrder defend;
  defend.type = kAiDefend;
  defend.destination = HexCoor(4, 9);
  // Differs from the attack order only in its script value, which is enough to let the gun march
  // with the enemy in reach.
  AiOrder scripted = attack;
  scripted.scriptValue = 1;
  const MapUnit& spearmen = UnitAt(kPost, 1);
  const MapUnit& gun = UnitAt(kPost, 2);
  const MapUnit& limbered = UnitAt(kPost, 3);
  const struct {
    const char* what;
    // The rows hold references to the units in the stack and to the orders above, so changing
    // either before the loop would change what the rows test.
    const MapUnit& unit;
    const AiOrder& order;
    bool marches;
  } cases[] = {
      {"foot under attack", spearmen, attack, true},
      {"foot under defence", spearmen, defend, true},
      {"a gun with the enemy in reach, spotted", gun, attack, false},
      {"a gun under a scripted order", gun, scripted, true},
      {"a deployed gun defending with the enemy in reach", gun, defend, false},
      {"a limbered gun defending", limbered, defend, true},
  };
  for (const auto& c : cases) EXPECT_EQ(game->MayMarchUnit(c.unit, kPost.x, kPost.y, c.order), c.marches) << c.what;

  // From here on the gun is free to march under the attack order, so the refusals that follow come
  // from the fort side and the ammunition.
  game->spotted[1][kPost.x][kPost.y] = 0;
  EXPECT_TRUE(game->MayMarchUnit(gun, kPost.x, kPost.y, attack)) << "unseen in daylight";
  AiOrder uphill = attack;
  uphill.destination = HexCoor(kPost.x, kPost.y - 3);
  game->grid.Cell(kPost.x, kPost.y).SetFeature(HexDirection::Up, HexsideFeature::Fort);
  EXPECT_FALSE(game->MayMarchUnit(gun, kPost.x, kPost.y, uphill)) << "behind a fort side toward its goal";
  EXPECT_TRUE(game->MayMarchUnit(spearmen, kPost.x, kPost.y, uphill)) << "only guns keep to the fort side";
  // With the fort side gone, the empty supply is the only difference from the "unseen in daylight"
  // check.
  game->grid.Cell(kPost.x, kPost.y).ClearFeature(HexDirection::Up, HexsideFeature::Fort);
  game->supplyPoints[oob::kFerrowen] = 0;
  EXPECT_FALSE(game->MayMarchUnit(gun, kPost.x, kPost.y, attack)) << "no artillery ammunition";
  game->objectives[kPost.x][kPost.y].kind = kPointObjective;
  // The goal moves from 3 hexes away to 2 and the post becomes an objective; under the table's
  // defence order, with neither, the same spearmen marched.
  defend.destination = HexCoor(4, 8);
  EXPECT_FALSE(game->MayMarchUnit(spearmen, kPost.x, kPost.y, defend)) << "defending an objective near its goal";
  MapUnit routed = spearmen;
  routed.Set(kRouted);
  EXPECT_FALSE(game->MayMarchUnit(routed, kPost.x, kPost.y, attack));
  MapUnit tail = spearmen;
  tail.Set(kMarchChild);
  EXPECT_FALSE(game->MayMarchUnit(tail, kPost.x, kPost.y, attack));
}

// The militia at (4, 4) is 2 hexes from the post, near enough to stop the gun from deploying and
// to have the weak skirmishers recalled.
TEST_F(SharedOpsTest, DeployingAndRecallingDependOnTheEnemyNearby) {
  builder.Unit(oob::kSpearmen, kPost)
      .Unit(oob::kMangonel, kPost)
      .Unit(oob::kBorderHorse, kPost)
      .Unit(oob::kArchers, kPost, {.strength = 40, .state = kSkirmish})
      .Unit(oob::kMilitia, HexCoor(4, 4));
  Build();
  game->PrepareComputerTurn();
  const MapUnit& spearmen = UnitAt(kPost, 1);
  const MapUnit& gun = UnitAt(kPost, 2);
  const MapUnit& skirmishers = UnitAt(kPost, 4);
  EXPECT_TRUE(game->CanDeploy(spearmen, kPost.x, kPost.y, false));
  EXPECT_FALSE(game->CanDeploy(UnitAt(kPost, 3), kPost.x, kPost.y, false)) << "mounted cavalry";
  EXPECT_FALSE(game->CanDeploy(skirmishers, kPost.x, kPost.y, false)) << "a skirmish detachment";
  EXPECT_FALSE(game->CanDeploy(gun, kPost.x, kPost.y, false)) << "a gun with the enemy in its reach";
  // Same gun, hex and enemy as the line before; only the last argument differs.
  EXPECT_TRUE(game->CanDeploy(gun, kPost.x, kPost.y, true)) << "the reach is not asked with the siege checks";
  EXPECT_TRUE(game->MayRecall(kPost.x, kPost.y, skirmishers)) << "weak, the enemy within half its range plus 1";
  // Only the strength differs from the skirmishers in the stack, 200 men against 40, so the
  // refusal rests on it alone.
  MapUnit strong = skirmishers;
  strong.strength = 200;
  EXPECT_FALSE(game->MayRecall(kPost.x, kPost.y, strong));
  EXPECT_TRUE(game->MayChangeFormation(kPost.x, kPost.y, spearmen)) << "a unit without an order";
}

// Enemy cavalry is looked for by mounted movers only; the nearest within the radius, the
// first found among equally near ones; its path cost counts the steps.
TEST_F(SharedOpsTest, TheNearestEnemyCavalryAndTheWayToIt) {
  // The militia is the closest enemy but is on foot. Of the crossbows, those at (2, 4) are 3 steps
  // from the post and those at (4, 2) are 4, so radius 6 finds the former and radius 2 finds
  // neither.
  builder.Unit(oob::kCrossbows, HexCoor(4, 2)).Unit(oob::kCrossbows, HexCoor(2, 4)).Unit(oob::kMilitia, HexCoor(5, 6));
  Build();
  const int mounted = static_cast<int>(PathMoverClass::MountedCavalry);
  const int foot = static_cast<int>(PathMoverClass::FormedFoot);
  // Stops the test if the setup no longer mounts the crossbows, since the searches below would
  // then have no cavalry to find.
  ASSERT_TRUE(UnitAt(HexCoor(4, 2), 1).Has(kTravel)) << "the crossbows are mounted";
  EXPECT_EQ(game->NearestEnemyCavalry(kPost.x, kPost.y, mounted, 6), HexCoor(2, 4));
  // An unset HexCoor means that nothing was found; the path cost reports the same case as
  // kNoDistance.
  EXPECT_EQ(game->NearestEnemyCavalry(kPost.x, kPost.y, foot, 6), HexCoor());
  EXPECT_EQ(game->NearestEnemyCavalry(kPost.x, kPost.y, mounted, 2), HexCoor());
  EXPECT_EQ(game->EnemyCavalryPathCost(kPost.x, kPost.y, mounted, 6), 3);
  EXPECT_EQ(game->EnemyCavalryPathCost(kPost.x, kPost.y, mounted, 2), kNoDistance);
  EXPECT_EQ(game->PathCost(kPost, HexCoor(4, 9), mounted), 3);
  // The water lies on the destination itself, so no detour can help and the cost changes from 3 to
  // kNoDistance.
  game->grid.Cell(4, 9).terrain = TerrainType::Water;
  EXPECT_EQ(game->PathCost(kPost, HexCoor(4, 9), mounted), kNoDistance);
}

// The objective at (7, 6) is 3 columns from the post, so radius 3 takes it in and radius 2 does
// not: the limit is inclusive. An exit objective in the same hex does not count.
TEST_F(SharedOpsTest, AnObjectiveOfKindZeroWithinTheRadius) {
  Build();
  game->objectives[7][6].kind = kPointObjective;
  EXPECT_TRUE(game->ReachHasObjectiveKind0(kPost.x, kPost.y, 3));
  EXPECT_FALSE(game->ReachHasObjectiveKind0(kPost.x, kPost.y, 2));
  game->objectives[7][6].kind = kExitObjective;
  EXPECT_FALSE(game->ReachHasObjectiveKind0(kPost.x, kPost.y, 3));
}

// The order's area: its guns and other units, its marching units on roads and whether the
// enemy has spotted it.
TEST_F(SharedOpsTest, AreaTestsLookAtTheOrganisationsUnitsInTheArea) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMangonel, HexCoor(5, 6)).Unit(oob::kMilitia, HexCoor(4, 2));
  Build();
  AiOrder order;
  order.organization = ItemAt(oob::kFirstCompany);
  // The bounds are columns 4 to 4 and rows 6 to 6, the post alone. Read as the corners (4, 4) and
  // (6, 6) they would already take in the gun at (5, 6).
  order.area = HexArea{4, 4, 6, 6};
  EXPECT_FALSE(game->OrgMixesGuns(order)) << "the gun lies outside the area";
  order.area.Extend(5, 6);
  EXPECT_TRUE(game->OrgMixesGuns(order));
  EXPECT_FALSE(game->AreaSpotted(order));
  // This is the gun's hex, inside the area only since the Extend above; one spotted hex is enough.
  game->spotted[1][5][6] = 1;
  EXPECT_TRUE(game->AreaSpotted(order));
  EXPECT_FALSE(game->OrgMarchesOnRoad(order));
  // Marching on a road takes both conditions: the unit in travel gives false until its hex also
  // has a road side.
  UnitAt(kPost, 1).ToggleTravel();
  EXPECT_FALSE(game->OrgMarchesOnRoad(order)) << "no road";
  game->grid.Cell(kPost.x, kPost.y).SetFeature(HexDirection::Up, HexsideFeature::Road);
  EXPECT_TRUE(game->OrgMarchesOnRoad(order));
}

// The three targets hold another company's unit, one of the mover's own company and nobody; only
// the first mixes. The first question is repeated with the rule off to show that the rule decides
// it.
TEST_F(SharedOpsTest, MixingOrganisationsCountsOnlyUnderItsRule) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, HexCoor(4, 5)).Unit(oob::kArchers, HexCoor(5, 6));
  Build();
  const std::vector<int> spearmen = {1};
  game->ruleFlags.Set(OptionalRule::MixedOrganizationPenalty);
  EXPECT_TRUE(game->WouldMixOrganisations(spearmen, kPost, HexCoor(4, 5)));
  EXPECT_FALSE(game->WouldMixOrganisations(spearmen, kPost, HexCoor(5, 6))) << "its own company";
  EXPECT_FALSE(game->WouldMixOrganisations(spearmen, kPost, HexCoor(3, 6))) << "nobody there";
  game->ruleFlags.Clear(OptionalRule::MixedOrganizationPenalty);
  EXPECT_FALSE(game->WouldMixOrganisations(spearmen, kPost, HexCoor(4, 5)));
}

// The leader tier moves a brigade's leaders only while they stand away from the road target.
TEST_F(SharedOpsTest, TheLeaderTierNeedsABrigadeOrderWhoseLeaderIsAwayFromTheTarget) {
  builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost);
  Build();
  AiOrder order;
  order.organization = ItemAt(oob::kFirstCompany);
  const struct {
    const char* what;
    const Item* organization;
    HexCoor leaderHex;
    HexCoor target;
  } cases[] = {
      {"no leader hex", ItemAt(oob::kFirstCompany), HexCoor(), HexCoor(8, 1)},
      {"the leader at the target", ItemAt(oob::kFirstCompany), kPost, kPost},
      {"no organisation", nullptr, kPost, HexCoor(8, 1)},
  };
  // The one order is reused, so each pass sets all three inputs afresh; the target is read from
  // moveState and not from the order.
  for (const auto& c : cases) {
    order.organization = c.organization;
    order.leaderHex = c.leaderHex;
    game->moveState.targetHex = c.target;
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(game->ColumnLeaderTier(order, moved, false)) << c.what;
    EXPECT_TRUE(moved.IsEmpty()) << c.what;
    // The return value alone would not show a leader moved by mistake, so the stack must also keep
    // both units in their order.
    EXPECT_EQ(StackPaths(*game, kPost), (std::vector<std::string>{oob::kVane, oob::kSpearmen})) << c.what;
  }
}

}  // namespace
