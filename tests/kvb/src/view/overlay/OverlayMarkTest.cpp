/*
 * Checks the number that OverlayMark gives for a unit under the overlay modes: 0 for no mark, 1 or
 * 2 for one of two kinds of mark. Most checks are rows of a table, and MarkOf builds a new game
 * and overlay for each row, switches the mode on, lets the row's setup change the unit, the game
 * or the overlay, and only then asks for the mark. The planned-fire tests go through
 * ShowFireTargets instead and vary range, facing, spotting and side one at a time. A small Control
 * subclass lets a row say which side is hidden by fog of war.
 */
#include "kvb/src/view/overlay/OverlayMark.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/overlay/UnitOverlay.h"
#include "tests/support/GameBuilder.h"

namespace {

// A game whose sides may be played by the computer with fog of war.
class FogOfWarGame : public Control {
public:
  // The range test comes first because fog has entries for sides 0 and 1 only; another side number
  // answers false instead of reading past the array.
  bool IsAutomaticWithFow(int side) const override { return side >= 0 && side <= 1 && fog[side]; }
  bool fog[2] = {false, false};
};

constexpr HexCoor kSpearmenHex{2, 2};  // the spearmen with their leader Vane behind them (side 0)
constexpr HexCoor kMilitiaHex{5, 2};   // the League's militia (side 1)
constexpr HexCoor kWagonsHex{3, 4};    // Ferrowen's supply wagons

using Setup = std::function<void(FogOfWarGame&, MapUnit&, UnitOverlay&)>;

// One row of the table. A null setup leaves the game as built, and an expected value of 0 means
// that the unit gets no mark.
struct MarkCase {
  const char* what;
  int mode;
  HexCoor hex;
  int position;  // of the unit in the hex's stack, from 1
  Setup setup;
  int expected;
};

// Builds the game afresh for the case, changes it and asks for the unit's mark.
int MarkOf(const MarkCase& c) {
  GameBuilder builder;
  builder.Unit(oob::kSpearmen, kSpearmenHex)
      .Unit(oob::kVane, kSpearmenHex)
      .Unit(oob::kMilitia, kMilitiaHex)
      .Unit(oob::kWagons, kWagonsHex);
  // The game owns the stacks that the unit is looked up in, so it has to stay alive until
  // OverlayMark has returned.
  auto game = builder.Build<FogOfWarGame>();
  UnitOverlay overlay;
  // kOverlayNone is the state after a mode is switched off, not a mode to switch on, so such rows
  // leave the new overlay untouched.
  if (c.mode != kOverlayNone) overlay.Toggle(c.mode);
  UnitNode* node = UnitAtPosition(game->unitStacks[c.hex.x][c.hex.y], c.position);
  // The setup runs after Toggle because Highlight and Commanded call the overlay themselves and
  // must have the last word on what it shows.
  if (c.setup) c.setup(*game, node->value, overlay);
  return OverlayMark(*game, overlay, *node, c.hex.x, c.hex.y);
}

// The bits are captured by value, since the lambda runs in MarkOf long after this call has
// returned. They are added with |=, so flags the unit already has stay set.
Setup State(std::uint32_t bits) {
  return [bits](FogOfWarGame&, MapUnit& unit, UnitOverlay&) { unit.state |= bits; };
}
// The bits, with the unit's side played by the computer with fog of war.
Setup HiddenState(std::uint32_t bits, int side = 0) {
  // The side must be the marked unit's own. The default 0 fits rows on the spearmen's hex; a row
  // for the militia would have to pass 1.
  return [bits, side](FogOfWarGame& game, MapUnit& unit, UnitOverlay&) {
    unit.state |= bits;
    game.fog[side] = true;
  };
}
// The same flag can count in one phase and not in another: kFired gives mark 1 in phase 0 but 0 in
// phase 3, where kCharged gives the mark instead.
Setup InPhase(int phase, std::uint32_t bits) {
  return [phase, bits](FogOfWarGame& game, MapUnit& unit, UnitOverlay&) {
    game.turnState.phase = phase;
    unit.state |= bits;
  };
}
// The first index of spotted is the side that sees, so each unit's hex is set in the other side's
// grid. Both are set at once so that the militia's row gets 0 because of its side and not for want
// of spotting. Level 1 earns a mark, level 2 does not.
Setup SpottedAt(int level) {
  return [level](FogOfWarGame& game, MapUnit&, UnitOverlay&) {
    game.spotted[1][kSpearmenHex.x][kSpearmenHex.y] = level;
    game.spotted[0][kMilitiaHex.x][kMilitiaHex.y] = level;
  };
}
// Paths are looked up only when the setup runs, because the items belong to the game built for
// that row. Without a second path the overlay is given a null second item.
Setup Highlight(const char* path, const char* second = nullptr) {
  return [path, second](FogOfWarGame& game, MapUnit&, UnitOverlay& overlay) {
    overlay.HighlightUnit(game.orderOfBattle->FindByPath(path),
                          second ? game.orderOfBattle->FindByPath(second) : nullptr);
  };
}
// Both lists are locals of the lambda and are gone before MarkOf asks for the mark, so these rows
// also depend on the overlay not pointing into them.
Setup Commanded(std::vector<const char*> local, std::vector<const char*> others) {
  return [local, others](FogOfWarGame& game, MapUnit&, UnitOverlay& overlay) {
    LinkedList<const Item*> a;
    LinkedList<const Item*> b;
    for (const char* path : local) a.Append(game.orderOfBattle->FindByPath(path));
    for (const char* path : others) b.Append(game.orderOfBattle->FindByPath(path));
    overlay.ShowCommandedUnits(a, b);
  };
}

// Rows come in groups that differ in one condition, so a wrong result points at the rule that
// broke. Fatigue 600 is marked and 599 is not, which fixes the threshold. A unit under both local
// and another's command gets 1, so local command is enough. Mode 40 gives the same mark for
// kCommittedToAttack as no overlay at all.
TEST(OverlayMarkTest, EachModeMarksTheUnitsOfItsProperty) {
  const HexCoor s = kSpearmenHex;
  const HexCoor m = kMilitiaHex;
  const std::vector<MarkCase> cases = {
      {"no overlay: committed to attack", kOverlayNone, s, 1, State(kCommittedToAttack), 1},
      {"no overlay: plain", kOverlayNone, s, 1, nullptr, 0},
      {"spotted, phasing side", kOverlaySpotted, s, 1, SpottedAt(1), 1},
      {"spotted from afar", kOverlaySpotted, s, 1, SpottedAt(2), 0},
      {"spotted, not the phasing side", kOverlaySpotted, m, 1, SpottedAt(1), 0},
      {"fired", kOverlayFired, s, 1, InPhase(0, kFired), 1},
      {"fired, melee phase", kOverlayFired, s, 1, InPhase(3, kFired), 0},
      {"meleed, melee phase", kOverlayFired, s, 1, InPhase(3, kCharged), 1},
      {"out of ammunition", kOverlayFired, s, 1, InPhase(0, kNoAmmo), 2},
      {"out of ammunition, melee phase", kOverlayFired, s, 1, InPhase(3, kNoAmmo), 0},
      {"out of ammunition, fog of war", kOverlayFired, s, 1, HiddenState(kNoAmmo), 0},
      {"moved", kOverlayMoved, s, 1, [](FogOfWarGame&, MapUnit& u, UnitOverlay&) { u.movementUsed = 3; }, 1},
      {"fixed among the phasing side", kOverlayMoved, s, 1, State(kFixed), 2},
      {"fixed, other side", kOverlayMoved, m, 1, State(kFixed), 0},
      {"routed", kOverlayRouted, s, 1, State(kRouted), 1},
      {"disordered", kOverlayRouted, s, 1, State(kDisordered), 2},
      {"disordered leader", kOverlayRouted, s, 2, State(kDisordered), 0},
      {"disordered unit", kOverlayDisordered, s, 1, State(kDisordered), 1},
      {"disordered leader", kOverlayDisordered, s, 2, State(kDisordered), 2},
      {"disordered leader, fog of war", kOverlayDisordered, s, 2, HiddenState(kDisordered), 0},
      {"supply wagons", kOverlaySupplyWagons, kWagonsHex, 1, nullptr, 1},
      {"not a wagon", kOverlaySupplyWagons, s, 1, nullptr, 0},
      {"full strength", kOverlayNotFullStrength, s, 1, nullptr, 0},
      {"losses", kOverlayNotFullStrength, s, 1, [](FogOfWarGame&, MapUnit& u, UnitOverlay&) { u.strength -= 40; }, 1},
      {"losses, skirmish detachment", kOverlayNotFullStrength, s, 1,
       [](FogOfWarGame&, MapUnit& u, UnitOverlay&) {
         // The loss of 40 is the same as in the row before, which expects 1; the skirmish flag
         // alone brings the mark down to 0.
         u.strength -= 40;
         u.Set(kSkirmish);
       },
       0},
      {"fixed", kOverlayFixed, s, 1, State(kFixed), 1},
      {"fixed, fog of war", kOverlayFixed, s, 1, HiddenState(kFixed), 0},
      {"isolated", kOverlayIsolated, s, 1, State(kIsolated), 1},
      {"the highlighted company's unit", kOverlayOrganisation, s, 1, Highlight(oob::kFirstCompany), 1},
      {"the second item", kOverlayOrganisation, s, 1, Highlight(oob::kFirstCompany, oob::kSpearmen), 2},
      {"the commander above the highlighted unit", kOverlayOrganisation, s, 2, Highlight(oob::kSpearmen), 2},
      {"another company", kOverlayOrganisation, m, 1, Highlight(oob::kFirstCompany), 0},
      {"organisation mode without an item", kOverlayOrganisation, s, 1, nullptr, 0},
      {"no ammunition", kOverlayAmmunition, s, 1, State(kNoAmmo), 1},
      {"uncrewed", kOverlayAmmunition, s, 1, State(kUncrewed), 1},
      {"low on ammunition", kOverlayAmmunition, s, 1, State(kLowAmmo), 2},
      {"low on ammunition, fog of war", kOverlayAmmunition, s, 1, HiddenState(kLowAmmo), 0},
      {"high fatigue", kOverlayHighFatigue, s, 1, [](FogOfWarGame&, MapUnit& u, UnitOverlay&) { u.fatigue = 600; }, 1},
      {"some fatigue", kOverlayHighFatigue, s, 1, [](FogOfWarGame&, MapUnit& u, UnitOverlay&) { u.fatigue = 599; }, 0},
      {"detached", kOverlayDetached, s, 1, State(kDetached), 1},
      {"detached wagon", kOverlayDetached, kWagonsHex, 1, State(kDetached), 2},
      {"detached, fog of war", kOverlayDetached, s, 1, HiddenState(kDetached), 0},
      {"extended line", kOverlayExtendedLine, s, 1, State(kExtendedLine), 1},
      {"under local command", kOverlayCommanded, s, 1, Commanded({oob::kFirstCompany}, {}), 1},
      {"also under another's", kOverlayCommanded, s, 1, Commanded({oob::kFirstCompany}, {oob::kFirstCompany}), 1},
      {"another's only", kOverlayCommanded, s, 1, Commanded({oob::kSecondCompany}, {oob::kFirstCompany}), 0},
      {"ladder", kOverlayLadders, s, 1, [](FogOfWarGame&, MapUnit& u, UnitOverlay&) { u.Set(kHasLadder); }, 1},
      {"a mode out of range", 40, s, 1, State(kCommittedToAttack), 1},
  };
  // EXPECT_EQ lets the remaining rows run after a failure, and the row's text is printed to tell
  // which one it was.
  for (const MarkCase& c : cases) EXPECT_EQ(MarkOf(c), c.expected) << c.what;
}

// The League's militia at (5, 2) and (2, 6) are spotted by Ferrowen, whose spearmen at
// (2, 2) plan a fire; Ferrowen's archers stand at (4, 2).
class FireTargetMarkTest : public ::testing::Test {
protected:
  // Side 0 sees both militia hexes at level 1 from the start, so a test has to change something
  // before spotting can be the reason for a missing mark.
  FireTargetMarkTest() {
    builder_.Unit(oob::kSpearmen, {2, 2}).Unit(oob::kArchers, {4, 2}).Unit(oob::kMilitia, {5, 2}).Unit(oob::kMilitia, {2, 6});
    game_ = builder_.Build<FogOfWarGame>();
    for (HexCoor hex : {HexCoor(5, 2), HexCoor(2, 6)}) game_->spotted[0][hex.x][hex.y] = 1;
  }

  // Each call replaces the planned fire, always from (2, 2), and asks about the first unit in the
  // hex. The hex must hold a unit, since Head() is dereferenced unchecked.
  int Mark(HexCoor hex, int range, HexDirection facing) {
    overlay_.ShowFireTargets({range, {2, 2}, facing});
    return OverlayMark(*game_, overlay_, *game_->unitStacks[hex.x][hex.y].Head(), hex.x, hex.y);
  }

  GameBuilder builder_;
  std::unique_ptr<FogOfWarGame> game_;
  UnitOverlay overlay_;
};

TEST_F(FireTargetMarkTest, APlannedFireMarksSpottedEnemiesInRangeSectorAndSight) {
  // From (2, 2) to (5, 2) is three columns, so range 3 reaches the militia and range 2 falls one
  // short. HexDirection::None sets no sector limit.
  EXPECT_EQ(Mark({5, 2}, 3, HexDirection::None), 1);
  EXPECT_EQ(Mark({5, 2}, 2, HexDirection::None), 0) << "one hex beyond the range";
  EXPECT_EQ(Mark({2, 6}, 4, HexDirection::None), 1);
  // Rows grow downwards, so (2, 6) lies below the firing hex and a fire facing Up points away from
  // it. Range 4 still reaches it, which leaves the sector as the only reason for 0.
  EXPECT_EQ(Mark({2, 6}, 4, HexDirection::Up), 0) << "outside the firing sector";
  game_->spotted[0][5][2] = 2;
  EXPECT_EQ(Mark({5, 2}, 3, HexDirection::None), 0) << "spotted only from afar";
  // Spotting goes back to level 1 so that the next check starts from the fixture's state.
  game_->spotted[0][5][2] = 1;
  game_->spotted[1][4][2] = 1;  // Ferrowen's own archers, seen by the League
  EXPECT_EQ(Mark({4, 2}, 3, HexDirection::None), 0) << "the phasing side's hex";
}

// A ship bears only along its broadsides, whatever facing the planned fire names.
TEST(FireTargetShipTest, AShipInTheFiringHexNarrowsTheMarksToItsFireArc) {
  GameBuilder builder;
  const HexCoor ship{4, 4};
  HexCoor broadside = ship;
  HexCoor ahead = ship;
  {
    // This game is needed only for its grid, to work out the two target hexes before the units are
    // placed with the same builder.
    auto probe = builder.Build();
    // Two steps keep both targets inside the planned range of 3, so range cannot decide the
    // result.
    for (int step = 0; step < 2; ++step) {
      ASSERT_TRUE(probe->grid.Neighbor(HexDirection::DownRight, broadside.x, broadside.y, broadside));
      ASSERT_TRUE(probe->grid.Neighbor(HexDirection::Down, ahead.x, ahead.y, ahead));
    }
  }
  builder.Unit(oob::kHeron, ship).Unit(oob::kSpearmen, broadside).Unit(oob::kArchers, ahead);
  auto game = builder.Build<FogOfWarGame>();
  // The targets belong to side 0, so side 1 has to be the phasing side for them to count as
  // enemies.
  game->turnState.side = 1;
  UnitOverlay overlay;
  overlay.ShowFireTargets({3, ship, HexDirection::Down});
  const auto mark = [&](HexCoor hex) {
    // Each target is spotted before its mark is asked for, which leaves the fire arc as the
    // difference between the two hexes.
    game->spotted[1][hex.x][hex.y] = 1;
    return OverlayMark(*game, overlay, *game->unitStacks[hex.x][hex.y].Head(), hex.x, hex.y);
  };
  EXPECT_EQ(mark(broadside), 1);
  EXPECT_EQ(mark(ahead), 0) << "ahead of the ship, though in the named sector";
}

}  // namespace
