// What the combat animations show and where, worked out without a display: the firing
// direction and its frames, the muzzle offset, the explosion rows and the melee cloud.
#include "kvb/src/view/animation/CombatEffects.h"

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "tests/support/GameBuilder.h"

namespace {

// Checks the plans that tell a combat animation which sheet and cell to draw and where to put it,
// with no window or image loaded. The fixture builds a 12 by 10 map and a view of it at the near
// 3D zoom. Each test then calls a direction, offset or planning function directly and compares the
// result with worked numbers. Cells are counted twelve to a direction or row, so most expected
// cells are written as multiples of 12. Positions come from the view at its current zoom, so a
// zoom change affects what is planned or measured afterwards.
class CombatEffectsTest : public ::testing::Test {
protected:
  // The map has to be built first, because the view is given the address of its grid. Members are
  // destroyed in reverse order, so view_ goes before the game that owns that grid.
  CombatEffectsTest() {
    game_ = builder_.Map(12, 10).Build();
    view_ = std::make_unique<MapState>(&game_->grid);
    view_->SetZoom(kZoom3DNormal);
  }

  // The state replaces whatever the constructor set, so a case has exactly the flags it names.
  MapUnit Unit(const char* path, HexDirection facing, std::uint32_t state = 0) const {
    MapUnit unit(game_->orderOfBattle->FindByPath(path));
    unit.facing = DirectionSet(facing.Value());
    unit.state = state;
    return unit;
  }

  MapPoint Centre(HexCoor hex) const { return {view_->HexX(hex.x, hex.y), view_->HexY(hex.x, hex.y)}; }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  std::unique_ptr<MapState> view_;
};

// A block fires along one of three sides, whatever way the target lies.
TEST_F(CombatEffectsTest, BlockFiresAlongTheNearestOfItsFiringSides) {
  const HexCoor from{5, 5};
  struct Case {
    HexDirection toward;
    HexDirection fires;
  };
  // Up-Left and Down-Right fire as they lie; the other four turn one side counterclockwise, for
  // instance Up-Right to Up and Down-Left to Down.
  for (const Case c : {Case{HexDirection::Up, HexDirection::UpLeft}, Case{HexDirection::UpLeft, HexDirection::UpLeft},
                       Case{HexDirection::UpRight, HexDirection::Up}, Case{HexDirection::DownRight, HexDirection::DownRight},
                       Case{HexDirection::Down, HexDirection::DownRight}, Case{HexDirection::DownLeft, HexDirection::Down}}) {
    HexCoor target;
    // {5, 5} is well inside the map, so all six neighbours exist; a failed lookup stops the test
    // before an unset target is used.
    ASSERT_TRUE(NeighborHex(c.toward, from.x, from.y, target, 12, 10));
    EXPECT_EQ(FireDirectionOfBlock(from, target), c.fires) << c.toward.Name().str();
  }
  EXPECT_EQ(FireDirectionOfBlock(from, {5, 1}), HexDirection::UpLeft);  // straight up, three hexes away
  // {-1, -1} means no target. It must not be taken as a hex lying up and to the left, which would
  // give a side.
  EXPECT_EQ(FireDirectionOfBlock(from, {-1, -1}), HexDirection::None);
}

TEST_F(CombatEffectsTest, FiringFramesFollowTheUnitsKindAndDirection) {
  const HexCoor hex{4, 4};
  struct Case {
    const char* path;
    HexDirection facing;
    std::uint32_t state;
    int cell;
  };
  // Directions count clockwise from Up in steps of 12: Down is 3 * 12 = 36 and Down-Left 4 * 12 =
  // 48. Skirmishers start at 72 and the mangonel at 144. The target {8, 8} is the same throughout,
  // so the cell follows the facing.
  for (const Case c : {Case{oob::kSpearmen, HexDirection::Up, 0, 0}, Case{oob::kSpearmen, HexDirection::Down, 0, 36},
                       Case{oob::kArchers, HexDirection::UpRight, kSkirmish, 72 + 12},
                       Case{oob::kMangonel, HexDirection::DownLeft, 0, 144 + 48}}) {
    const EffectPlan plan = PlanFiring(*view_, {Unit(c.path, c.facing, c.state), hex, {8, 8}, {}});
    EXPECT_EQ(plan.sheet, EffectSheetKind::Firing);
    EXPECT_EQ(plan.cell, c.cell) << c.path << " " << c.facing.Name().str();
    EXPECT_EQ(plan.cellSize, 64);
  }
  // A block toward a target straight up shows the Up-Left frames.
  const FireScene block{Unit(oob::kSpearmen, HexDirection::Down, kBlock), {5, 6}, {5, 2}, {}};
  // Up-Left is direction 5, hence cell 60. The facing, Down, would have given 36, so for a block
  // the target decides.
  EXPECT_EQ(PlanFiring(*view_, block).cell, 5 * 12);
}

// Offsets at the near 3D zoom; the far zoom halves them.
TEST_F(CombatEffectsTest, MuzzleStandsOffTheUnitByDirectionArmAndFormation) {
  struct Case {
    const char* path;
    HexDirection direction;
    std::uint32_t state;
    MapPoint near;
  };
  // The direction is passed apart from the unit, which faces Up in every case; with None the
  // offset is zero despite that facing. All the near numbers are even, so halving them loses
  // nothing.
  for (const Case c : {Case{oob::kSpearmen, HexDirection::DownRight, 0, {32, 12}},
                       Case{oob::kSpearmen, HexDirection::UpRight, 0, {32, -12}},
                       Case{oob::kSpearmen, HexDirection::UpRight, kTravel, {64, 0}},
                       Case{oob::kSpearmen, HexDirection::DownLeft, kTravel | kSkirmish, {-32, -12}},
                       Case{oob::kSpearmen, HexDirection::Up, 0, {32, -20}},
                       Case{oob::kBorderHorse, HexDirection::UpLeft, 0, {-32, -30}},
                       Case{oob::kBorderHorse, HexDirection::UpRight, 0, {64, -12}},
                       Case{oob::kMangonel, HexDirection::Down, 0, {-48, 12}},
                       Case{oob::kMangonel, HexDirection::UpRight, 0, {64, -12}},
                       Case{oob::kSpearmen, HexDirection::None, 0, {0, 0}}}) {
    const MapUnit unit = Unit(c.path, HexDirection::Up, c.state);
    EXPECT_EQ(FiringOffset(unit, c.direction, kZoom3DNormal), c.near) << c.path << " " << c.direction.Name().str();
    const MapPoint far = FiringOffset(unit, c.direction, kZoom3DOut);
    EXPECT_EQ(far, (MapPoint{c.near.x / 2, c.near.y / 2}));
  }
}

// A unit with a place fires from its place's anchor; without one from the hex centre.
TEST_F(CombatEffectsTest, FlashStandsAtThePlaceOrTheHexCentre) {
  const HexCoor hex{3, 3};
  MapUnit placed = Unit(oob::kSpearmen, HexDirection::DownRight);
  placed.place = DirectionSet(HexDirection::Down.Value());
  // Anchors use the same clockwise order from Up: index 3 is Down, the unit's place, while the
  // added {32, 12} belongs to its facing, Down-Right.
  const MapPoint anchor = view_->SideAnchors3D(hex.x, hex.y)[3];
  EXPECT_EQ(PlanFiring(*view_, {placed, hex, {}, {}}).centre, (MapPoint{anchor.x + 32, anchor.y + 12}));

  MapUnit loose = placed;
  loose.place = DirectionSet(0);
  const MapPoint centre = Centre(hex);
  EXPECT_EQ(PlanFiring(*view_, {loose, hex, {}, {}}).centre, (MapPoint{centre.x + 32, centre.y + 12}));
}

TEST_F(CombatEffectsTest, ExplosionRowsAreGunRowsOrTheRowOfOtherFire) {
  // For gun fire the second argument picks one of five rows: 0.45 * 5 = 2.25 gives row 2 and 0.999
  // still row 4. With a first argument of 1 the row is 5 whatever the fraction.
  EXPECT_EQ(ExplosionVariant(0, 0.0), 0);
  EXPECT_EQ(ExplosionVariant(0, 0.45), 2);
  EXPECT_EQ(ExplosionVariant(0, 0.999), 4);
  EXPECT_EQ(ExplosionVariant(1, 0.0), 5);
  EXPECT_EQ(ExplosionVariant(1, 0.999), 5);

  const HexCoor target{6, 6};
  MapUnit hit = Unit(oob::kMilitia, HexDirection::Up);
  hit.place = DirectionSet(HexDirection::UpRight.Value());
  const FireScene gun{Unit(oob::kMangonel, HexDirection::Up), {6, 8}, target, hit};
  const EffectPlan impact = PlanImpact(*view_, gun, 0.5);
  EXPECT_EQ(impact.sheet, EffectSheetKind::Explosion);
  // 0.5 * 5 = 2.5 gives row 2, whose first cell is 24; its origin is therefore two cell heights
  // down the sheet.
  EXPECT_EQ(impact.cell, 2 * 12);
  EXPECT_EQ(impact.centre, view_->SideAnchors3D(target.x, target.y)[1]);
  EXPECT_EQ(impact.FirstCellOrigin(), (MapPoint{0, 2 * 64}));

  const FireScene skirmishers{Unit(oob::kArchers, HexDirection::Up, kSkirmish), {6, 8}, target, {}};
  EXPECT_EQ(PlanImpact(*view_, skirmishers, 0.5).cell, 72);
  EXPECT_EQ(PlanImpact(*view_, skirmishers, 0.5).centre, Centre(target));  // no target unit
  const FireScene line{Unit(oob::kSpearmen, HexDirection::Up), {6, 8}, target, {}};
  EXPECT_EQ(PlanImpact(*view_, line, 0.5).cell, 60);
}

TEST_F(CombatEffectsTest, MeleeCloudCoversTheHexCentreAtEitherZoom) {
  const EffectPlan near = PlanMelee(*view_, {2, 7});
  EXPECT_EQ(near.cell, 60);
  // Centre reads the view's present zoom, so the near box, 32 pixels to each side, must be checked
  // before the zoom changes.
  EXPECT_EQ(near.Destination(), (MapRect{Centre({2, 7}).x - 32, Centre({2, 7}).y - 32, Centre({2, 7}).x + 32,
                                        Centre({2, 7}).y + 32}));
  view_->SetZoom(kZoom3DOut);
  const EffectPlan far = PlanMelee(*view_, {2, 7});
  EXPECT_EQ(far.cellSize, 32);
  // Cell 60 is the start of row 5 at both zooms; only the cell size differs, so the origin is 160
  // pixels down instead of 320.
  EXPECT_EQ(far.FirstCellOrigin(), (MapPoint{0, 5 * 32}));
}

}  // namespace
