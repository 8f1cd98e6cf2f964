/*
 * Checks which fires are refused and with what text, on small games that differ from a permitted
 * shot in a few chosen points. One table of cases feeds two tests: the first asks FireRefusal for
 * the text, the second compares the const checks with the reporting ones. Those reporting checks
 * share the game's fireRefusal text, which they overwrite when they refuse and leave alone when
 * they allow, so the tests plant a known text before calling them. The later tests cover the quick
 * test for possible firers, indirect fire, range texts and the bounds of the damage tables.
 */
#include "kvb/src/rules/Target.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// One fire order and the answer it must get. The units function works on the builder before the
// game exists; the change function works on the finished game and has the last word over the
// common setup.
struct FireCheckCase {
  const char* what;
  std::function<void(GameBuilder&)> units;   // the units besides the target's militia
  std::function<void(Control&)> change;      // after the build
  HexCoor to;
  std::string refusal;  // empty: the fire may go ahead
};

void Archers(GameBuilder& b, UnitSetup setup = {}) { b.Unit(oob::kArchers, kFirer, setup); }
void Mangonel(GameBuilder& b, UnitSetup setup = {}) { b.Unit(oob::kMangonel, kFirer, setup); }
// The builder's order of battle with two more units in the first company: a mangonel
// barred from empty hexes (1.9) and archers barred from occupied ones (1.10).
constexpr const char* kCloseMangonel = "1.9";
// Paths count units within their company, so the two lines in BarredUnits must keep their order:
// the first becomes 1.9 and the second 1.10.
constexpr const char* kWallArchers = "1.10";
void BarredUnits(GameBuilder& b) {
  b.OrderOfBattle(OrderOfBattleWith(Company::First,
                                    "\tU 2 2 A 13 0 20 0 1 4 2 32 Tarrow Close Mangonel\n"
                                    "\tU 200 2 V 1 0 3 0 2 8 1 64 Holt Wall Archers\n"));
}

// An empty hex next to the firers with a standing bridge.
constexpr HexCoor kBridgeHex{4, 5};
// The bridge's value of 5 keeps it standing; a destroyed bridge is one whose value has come down
// to 0.
void BridgeAhead(Control& g) { g.bridges[kBridgeHex.x][kBridgeHex.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 5}; }

// The builder must outlive the game: the title's nations live with it.
std::unique_ptr<Control> BuildFireGame(GameBuilder& builder, const FireCheckCase& c) {
  // The first unit a case places at the firers' hex becomes position 1 of that stack, the one the
  // tests select and FirstUnit returns.
  c.units(builder);
  builder.Parameters(LinesOfMen);
  builder.Unit(oob::kMilitia, kTarget);
  std::unique_ptr<Control> game = builder.Build();
  // Noon gives enough light to see the target; the visibility case sets midnight instead and is
  // refused.
  game->turnState.date.hour = 12;
  game->turnState.side = 0;
  // Fire is allowed in the Movement phase as long as ManualDefensiveFire is off, which is why the
  // case that sets that flag changes no phase.
  game->turnState.phase = kMovementPhase;
  game->supplyPoints.fill(100);
  // The last index is the distance in hexes. The longbow thus does damage from 0 to 3 hexes, and
  // the case that zeroes step 2 puts just the target's distance out of reach.
  for (int step = 0; step <= 3; ++step) (*game->softDamage)[kLongbow][0][step] = 1.5;
  // This runs last so that a case can override the hour, side, phase, supply and damage set above.
  c.change(*game);
  return game;
}

// The hex must hold a unit, since the head of an empty stack is null. The reference points into
// the stack, so writing through it changes the game.
MapUnit& FirstUnit(Control& game, HexCoor hex) { return game.unitStacks[hex.x][hex.y].Head()->value; }

// Every check of a player's fire, each with the text the player reads.
std::vector<FireCheckCase> FireCheckCases() {
  // Three cases expect no refusal: the plain archers, the mangonel at a bridge and the archers on
  // frozen water. They are the counterparts of refused cases: the archers in a water hex, for one,
  // differ from those on frozen water by the ground state alone. A new case should likewise change
  // as little as possible, or another check may refuse first with a different text.
  return {
      {"the archers may shoot", [](GameBuilder& b) { Archers(b); }, NoChange, kTarget, ""},
      {"a leader alone", [](GameBuilder& b) { b.Unit(oob::kVane, kFirer); }, NoChange, kTarget,
       "No valid firing units have been selected"},
      {"phase mode in the Movement phase", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { g.ruleFlags.Set(OptionalRule::ManualDefensiveFire); }, kTarget, "Cannot fire on units except in fire phases"},
      {"separate melee in the Melee phase", [](GameBuilder& b) { Archers(b); },
       [](Control& g) {
         g.ruleFlags.Set(OptionalRule::OptionalMeleeResolution);
         g.turnState.phase = kMeleePhase;
       },
       kTarget, "Cannot fire on units in Melee Phase"},
      {"the other side's turn", [](GameBuilder& b) { Archers(b); }, [](Control& g) { g.turnState.side = 1; },
       kTarget, "Cannot fire using units from other side"},
      {"an empty hex in sight", [](GameBuilder& b) { Archers(b); }, NoChange, {4, 5}, "Target hex is empty"},
      {"spearmen have no missile", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kFirer); }, NoChange, kTarget,
       "Unit is not capable of firing"},
      {"the own hex", [](GameBuilder& b) { Archers(b); b.Unit(oob::kMilitia, kFirer); }, NoChange, kFirer,
       "Cannot fire at own hex"},
      {"beyond visibility", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { g.turnState.date.hour = 0; }, kTarget, "Maximum visibility exceeded"},
      {"low on ammunition in its own turn", [](GameBuilder& b) { Archers(b, {.state = kLowAmmo}); }, NoChange,
       kTarget, "Units low on ammo cannot fire during their turn"},
      {"out of ammunition", [](GameBuilder& b) { Archers(b, {.state = kNoAmmo}); }, NoChange, kTarget,
       "Units with no ammo cannot fire"},
      {"has fired", [](GameBuilder& b) { Archers(b, {.state = kFired}); }, NoChange, kTarget,
       "Cannot fire using unit that has already fired"},
      {"has meleed", [](GameBuilder& b) { Archers(b, {.state = kCharged}); }, NoChange, kTarget,
       "Cannot fire using unit that has meleed"},
      {"routed", [](GameBuilder& b) { Archers(b, {.state = kRouted}); }, NoChange, kTarget,
       "Routed units cannot fire"},
      {"facing away", [](GameBuilder& b) { Archers(b, {.facing = HexDirection::Down}); }, NoChange, kTarget,
       "Firing unit is not facing target"},
      {"weather stops bows", [](GameBuilder& b) { Archers(b); },
       [](Control& g) {
         // Periods count from 1, so the size after push_back names the period just added: with one
         // period before, the size is 2 and period 2 is the rain. The number must be taken after
         // the push.
         WeatherPeriod rain;
         rain.fire = 0;
         g.GetPdtTable()->weather.push_back(rain);
         g.weatherPeriod = static_cast<int>(g.GetPdtTable()->weather.size());
       },
       kTarget, "Weather prevents firing by non-artillery units"},
      {"over-stacked", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { g.GetPdtTable()->stacking.maxCounters = 0; }, kTarget, "Cannot fire from over-stacked hex"},
      {"a step the load does not reach", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { (*g.softDamage)[kLongbow][0][2] = 0.0; }, kTarget, "Target is out of range of weapon"},
      {"beyond the longbow's three hexes", [](GameBuilder& b) { Archers(b); b.Unit(oob::kMilitia, {4, 2}); },
       NoChange, {4, 2}, "Range of weapon exceeded by 1 hex"},
      {"a ridge hides the target", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { g.grid.Cell(4, 5).level = 1; }, kTarget, "Line-Of-Sight is blocked by terrain at (4, 5)"},
      {"bows at a bridge", [](GameBuilder& b) { Archers(b); }, BridgeAhead, kBridgeHex,
       "Only artillery may fire at bridges or forts"},
      {"a mangonel at a bridge", [](GameBuilder& b) { Mangonel(b); },
       [](Control& g) {
         // The bridge is one hex from the firers, so the mangonel needs damage at step 1; the
         // common setup fills in the longbow's values alone.
         BridgeAhead(g);
         (*g.softDamage)[kMangonel][0][1] = 10.0;
       },
       kBridgeHex, ""},
      {"a gun barred from empty hexes at a bridge", [](GameBuilder& b) { BarredUnits(b); b.Unit(kCloseMangonel, kFirer); },
       BridgeAhead, kBridgeHex, "Target hex is empty"},
      {"bows barred from occupied hexes", [](GameBuilder& b) { BarredUnits(b); b.Unit(kWallArchers, kFirer); },
       NoChange, kTarget, "Target hex is not empty"},
      {"in a water hex", [](GameBuilder& b) { Archers(b); b.Terrain(kFirer, TerrainType::Water); }, NoChange, kTarget,
       "Cannot fire while in water hex"},
      {"on frozen water", [](GameBuilder& b) { Archers(b); b.Terrain(kFirer, TerrainType::Water); },
       [](Control& g) { g.groundState = kFrozenGround; }, kTarget, ""},
      {"a captured gun in its own side's hex", [](GameBuilder& b) { Mangonel(b, {.state = kUncrewed}); }, NoChange,
       kTarget, "Uncrewed artillery unit cannot fire"},
      {"setting up", [](GameBuilder& b) { Archers(b); }, [](Control& g) { FirstUnit(g, kFirer).weaponReady = 1; },
       kTarget, "Unit must setup before firing"},
      {"a limbered mangonel", [](GameBuilder& b) { Mangonel(b, {.state = kTravel}); }, NoChange, kTarget,
       "Limbered artillery cannot fire"},
      {"a mangonel that moved", [](GameBuilder& b) { Mangonel(b); },
       [](Control& g) { FirstUnit(g, kFirer).movementUsed = 1; }, kTarget,
       "Only light artillery can move and fire in the same turn"},
      {"no stones left", [](GameBuilder& b) { Mangonel(b); }, [](Control& g) { g.supplyPoints.fill(0); }, kTarget,
       "No artillery ammunition"},
      {"crossbows cannot shoot mounted", [](GameBuilder& b) { b.Unit(oob::kCrossbows, kFirer); },
       [](Control& g) { g.turnState.side = 1; }, kTarget, "Unsuitable weapon for mounted fire"},
      {"charging horse archers", [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kFirer, {.state = kCharging}); },
       NoChange, kTarget, "Charging cavalry cannot fire"},
      {"no rank in the front", [](GameBuilder& b) { Archers(b); },
       [](Control& g) { g.GetPdtTable()->extendedLine = ExtendedLineValues{}; }, kTarget, "No part of unit is in front"},
      {"a mangonel in its own Defensive Fire phase", [](GameBuilder& b) { Mangonel(b); },
       [](Control& g) { g.turnState.phase = kDefensiveFirePhase; }, kTarget, "Unit cannot fire using defensive fire"},
  };
}

TEST(FireRefusalTable, EachFailingCheckLeavesItsText) {
  for (const FireCheckCase& c : FireCheckCases()) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    std::unique_ptr<Control> game = BuildFireGame(builder, c);
    // Positions in a stack count from 1, so this selects the top unit of the firers' hex.
    std::vector<int> positions{1};
    int count = 1;
    const CharString refusal = game->FireRefusal(kFirer.x, kFirer.y, c.to.x, c.to.y, positions.data(), count);
    EXPECT_EQ(refusal.str(), c.refusal);
  }
}

// The hex panel and the fire-range highlight ask on a game they only read: each check
// answers as its reporting form and refuses with the text that form leaves.
TEST(FireRefusalTable, TheReadOnlyChecksAnswerAsTheReportingOnes) {
  for (const FireCheckCase& c : FireCheckCases()) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    std::unique_ptr<Control> game = BuildFireGame(builder, c);
    const MapUnit& unit = FirstUnit(*game, kFirer);
    // Through a const reference the compiler accepts const methods alone, which proves that these
    // two checks can be asked on a game nobody may change.
    const Control& readOnly = *game;
    const RuleRefusal unitRefusal = readOnly.UnitFireRefusal(unit, kFirer.x, kFirer.y);
    const RuleRefusal hexRefusal = readOnly.FireAtHexRefusal(unit, kFirer.x, kFirer.y, c.to.x, c.to.y);

    // A planted text shows both outcomes: a refusal must replace it with the const check's text,
    // while a permitted fire must leave "earlier" standing, which is what value_or falls back on.
    game->fireRefusal = "earlier";
    EXPECT_EQ(game->CanUnitFire(unit, kFirer.x, kFirer.y, true), !unitRefusal);
    EXPECT_EQ(game->fireRefusal.str(), unitRefusal.value_or("earlier").str());
    // The check above may have replaced the planted text, so it is set again for the second one.
    game->fireRefusal = "earlier";
    EXPECT_EQ(game->CanFireAtHex(unit, kFirer.x, kFirer.y, c.to.x, c.to.y), !hexRefusal);
    EXPECT_EQ(game->fireRefusal.str(), hexRefusal.value_or("earlier").str());
  }
}

TEST(FireRefusalTable, AnEmptySelectionIsRefused) {
  GameBuilder builder;
  std::unique_ptr<Control> game = BuildFireGame(builder, {"", [](GameBuilder& b) { Archers(b); }, NoChange, kTarget, ""});
  // With a count of 0 the refusal must come before the positions are read, as the pointer passed
  // is null.
  int count = 0;
  EXPECT_EQ(game->FireRefusal(kFirer.x, kFirer.y, kTarget.x, kTarget.y, nullptr, count).str(),
            "No units have been selected to fire");
}

TEST(FireRefusalTable, SilentChecksLeaveTheTextAlone) {
  GameBuilder builder;
  std::unique_ptr<Control> game =
      BuildFireGame(builder, {"", [](GameBuilder& b) { Archers(b, {.state = kRouted}); }, NoChange, kTarget, ""});
  game->fireRefusal = "earlier";
  // The last argument, false, asks for the answer without the text: the routed archers are still
  // refused, but the planted text stays.
  EXPECT_FALSE(game->CanUnitFireAt(FirstUnit(*game, kFirer), kFirer.x, kFirer.y, kTarget.x, kTarget.y, false));
  EXPECT_EQ(game->fireRefusal.str(), "earlier");
}

TEST(FireUnitChecks, TheOtherSideMayFireAgainAndPhaseBitsApply) {
  GameBuilder builder;
  std::unique_ptr<Control> game =
      BuildFireGame(builder, {"", [](GameBuilder& b) { Archers(b, {.state = kFired}); }, NoChange, kTarget, ""});
  MapUnit& archers = FirstUnit(*game, kFirer);
  // With side 1 to move the archers are the side not moving, and the mark of an earlier fire no
  // longer bars them.
  game->turnState.side = 1;
  EXPECT_TRUE(game->CanUnitFire(archers, kFirer.x, kFirer.y, true));
  game->turnState.side = 0;
  game->ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  // Back in its own turn the fired mark would refuse the unit by itself, so it must go before the
  // effect of kRetreated can be seen.
  archers.Clear(kFired);
  archers.Set(kRetreated);  // pushed back: may fire outside the fire phases
  EXPECT_TRUE(game->CanUnitFire(archers, kFirer.x, kFirer.y, true));
  archers.item = nullptr;
  // The text is emptied first so that the one compared below can come from this call alone. A unit
  // without an item must be refused, not read.
  game->fireRefusal = CharString();
  EXPECT_FALSE(game->CanUnitFire(archers, kFirer.x, kFirer.y, true));
  EXPECT_EQ(game->fireRefusal.str(), "Unit is not capable of firing");
}

// The quick test that lists possible firers, without messages.
TEST(IsFireCapable, ListsOnlyUnitsThatCouldFireNow) {
  struct Case {
    const char* what;
    const char* path;
    UnitSetup setup;
    std::uint32_t cleared;  // first-word bits taken off after placing
    HexCoor hex;
    bool capable;
  } const cases[] = {
      {"archers", oob::kArchers, {}, 0, kFirer, true},
      {"routed archers", oob::kArchers, {.state = kRouted}, 0, kFirer, false},
      {"archers that fired", oob::kArchers, {.state = kFired}, 0, kFirer, false},
      {"a leader", oob::kVane, {}, 0, kFirer, false},
      {"spearmen without a missile", oob::kSpearmen, {}, 0, kFirer, false},
      {"a limbered mangonel", oob::kMangonel, {.state = kTravel}, 0, kFirer, false},
      {"a captured gun off the map", oob::kMangonel, {.state = kUncrewed}, 0, {-1, -1}, false},
      {"a captured gun of the phasing side", oob::kMangonel, {.state = kUncrewed}, 0, kFirer, false},
      {"mounted horse archers", oob::kBorderHorse, {}, 0, kFirer, true},
      {"horse archers in column of march", oob::kBorderHorse, {.state2 = kColumnOfMarch}, 0, kFirer, true},
      {"mounted crossbows", oob::kCrossbows, {}, 0, kFirer, false},
      {"dismounted crossbows", oob::kCrossbows, {}, kTravel, kFirer, true},
      {"a ship", oob::kHeron, {}, 0, kFirer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    builder.Unit(c.path, kFirer, c.setup);
    std::unique_ptr<Control> game = builder.Build();
    MapUnit& unit = FirstUnit(*game, kFirer);
    // The builder places the crossbows mounted, with kTravel set. A setup can add bits but not
    // take this one off, so it is cleared here, and the dismounted crossbows become capable.
    unit.state &= ~c.cleared;
    // The hex asked about need not be where the unit stands: the gun off the map is really at the
    // firers' hex but is asked about at (-1, -1).
    EXPECT_EQ(game->IsFireCapable(unit, c.hex.x, c.hex.y), c.capable);
  }
}

// Indirect fire: a gun's selection without a line of sight to the target.
TEST(IsIndirectFire, GunsWithoutSightFireIndirect) {
  GameBuilder builder;
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMangonel, kFirer).Unit(oob::kMilitia, kTarget);
  std::unique_ptr<Control> game = builder.Build();
  // The order of placing gives the positions: the archers are 1 and the mangonel is 2.
  const int bows[] = {1};
  const int both[] = {1, 2};
  const Item* mangonel = game->unitStacks[kFirer.x][kFirer.y].At(2)->value.item;
  EXPECT_TRUE(Target::FiresIndirect(mangonel));
  EXPECT_FALSE(Target::FiresIndirect(FirstUnit(*game, kFirer).item));
  EXPECT_FALSE(Target::FiresIndirect(nullptr));
  // With a clear view even a selection holding a gun fires directly.
  EXPECT_FALSE(game->IsIndirectFire(both, 2, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  game->grid.Cell(4, 5).level = 1;  // a ridge between
  // One gun in the selection is enough to make the fire indirect once the ridge hides the target;
  // bows alone stay direct.
  EXPECT_TRUE(game->IsIndirectFire(both, 2, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->IsIndirectFire(bows, 1, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_TRUE(game->IsIndirectFireUnit(mangonel, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->IsIndirectFireUnit(FirstUnit(*game, kFirer).item, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
}

TEST(RangeRefusal, NamesTheShortfallOrExcess) {
  GameBuilder builder;
  std::unique_ptr<Control> game = BuildFireGame(builder, {"", [](GameBuilder& b) { Archers(b); }, NoChange, kTarget, ""});
  // Ranges are given in steps of 100 to a hex, so this load reaches from 2 to 5 hexes. Distance 6
  // is 1 too far, 8 is 3 too far and 1 is 1 too near, while 3 fits and gives no text. A record
  // with no ranges set gives no text either.
  LoadRecord stone;
  stone.minRange = 200;
  stone.maxRange = 500;
  LoadRecord none;
  EXPECT_EQ(game->RangeRefusal(&stone, 6).str(), "Range of weapon exceeded by 1 hex");
  EXPECT_EQ(game->RangeRefusal(&stone, 8).str(), "Range of weapon exceeded by 3 hexes");
  EXPECT_EQ(game->RangeRefusal(&stone, 1).str(), "Range of weapon lacking by 1 hex");
  EXPECT_EQ(game->RangeRefusal(&stone, 3).str(), "");
  EXPECT_EQ(game->RangeRefusal(&none, 3).str(), "");
}

TEST(RangeDamage, ReadsOnlyInsideTheTables) {
  GameBuilder builder;
  std::unique_ptr<Control> game = BuildFireGame(builder, {"", [](GameBuilder& b) { Archers(b); }, NoChange, kTarget, ""});
  EXPECT_DOUBLE_EQ(game->RangeDamage(kLongbow, 0, 3, false), 1.5);
  // Each row puts one index outside its table, below or above, and keeps the other two valid, so a
  // missing bound shows up in its own row. The answer must be exactly 0.0.
  for (const auto& [weapon, slot, distance] : std::vector<std::tuple<int, int, int>>{
           {-1, 0, 1}, {200, 0, 1}, {kLongbow, 3, 1}, {kLongbow, -1, 1}, {kLongbow, 0, 100}, {kLongbow, 0, -1}}) {
    EXPECT_EQ(game->RangeDamage(weapon, slot, distance, false), 0.0) << weapon << " " << slot << " " << distance;
  }
}

}  // namespace
