/*
 * Checks when a melee may be begun, joined by attackers and resolved, and which text each refusal
 * gives. Most refusals sit in one table, whose rows place units, build the game, adjust it and
 * issue a command; two tests walk that table, one for the texts and one to compare the read-only
 * unit check with the reporting one. The remaining tests follow what an accepted or refused attack
 * leaves behind in the melee definition: committed units, men counted, attacking nation and melee
 * level. A melee has to be begun against a defending hex before attackers can be added.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/rules/Melee.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

// One row of the refusal table. The steps run in the order of the fields: arrange fills the
// builder before the game exists, prepare changes the built game, and act gives the command whose
// answer must equal the refusal text.
struct RefusalCase {
  const char* refusal;
  std::function<void(GameBuilder&)> arrange;
  // What the built game needs beyond its units; then the refused command.
  std::function<void(Control&)> prepare;
  std::function<CharString(MeleeGame&)> act;
};

// Positions in a stack count from 1, so this selects the first unit of the hex below.
CharString AttackFromBelow(MeleeGame& melee) { return melee.Attack(kBelow, {1}); }
CharString BeginOnly(MeleeGame& melee) { return melee.game->TryBeginMelee(kDefence.x, kDefence.y); }
// A refusal of the attack itself is passed on, so a row that fails too early shows the wrong text
// instead of hiding it.
CharString ResolveCheck(MeleeGame& melee) {
  const CharString refusal = AttackFromBelow(melee);
  return refusal.Length() > 0 ? refusal : melee.game->CanResolveMelee();
}
void Nothing(Control&) {}
// A standing tower at the defending hex, entered from below.
void OpenTower(Control& game) {
  // Unlike the plain standing structure, this one also has the Down side in its second set, the
  // side that the attackers below come through.
  game.towersA[kDefence.x][kDefence.y] =
      FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(HexDirection::Down.Value()), 10};
}

// Militia defends; the spearmen attack from below unless the case says otherwise.
void Militia(GameBuilder& builder, UnitSetup setup = {}) { builder.Unit(oob::kMilitia, kDefence, setup); }
// The setup applies to the spearmen alone; the militia keeps its defaults.
void MilitiaAndSpearmen(GameBuilder& builder, UnitSetup spearmen) {
  Militia(builder);
  builder.Unit(oob::kSpearmen, kBelow, spearmen);
}

// Some texts appear in more than one row because different situations lead to them: an attack with
// no defending hex, for instance, is refused both when adding units and when asking to resolve.
const RefusalCase kRefusals[] = {
    {"Can only initiate melee in Melee Phase", [](GameBuilder& b) { Militia(b); },
     [](Control& g) { g.ruleFlags = {OptionalRule::ManualDefensiveFire}; g.turnState.phase = kMovementPhase; }, BeginOnly},
    {"No units in target hex", [](GameBuilder&) {}, Nothing, BeginOnly},
    {"Cannot melee against uncrewed artillery",
     [](GameBuilder& b) { b.Unit(oob::kMangonel, kDefence, {.state = kUncrewed}); }, Nothing, BeginOnly},
    {"Cannot melee against own units", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kDefence); }, Nothing, BeginOnly},
    {"No defending hex has been specified", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, Nothing,
     [](MeleeGame& m) { return m.Add(kBelow, {1}); }},
    {"Cannot attack with units from other side",
     [](GameBuilder& b) { Militia(b); b.Unit(oob::kCrossbows, kBelow); }, Nothing, AttackFromBelow},
    {"No attacking units have been selected", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, Nothing,
     [](MeleeGame& m) { return m.Attack(kBelow, {}); }},
    {"Cannot attack from non-adjacent hex", [](GameBuilder& b) { Militia(b); b.Unit(oob::kSpearmen, kFar); },
     Nothing, [](MeleeGame& m) { return m.Attack(kFar, {1}); }},
    {"Unit is already commited to attack", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, Nothing,
     [](MeleeGame& m) { return m.Attack(kBelow, {1, 1}); }},
    {"Cannot attack a fort wall hex from the ground",
     [](GameBuilder& b) { Militia(b, {.state2 = kOnWall}); b.Unit(oob::kSpearmen, kBelow); },
     [](Control& g) { g.wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing(); }, AttackFromBelow},
    {"Cannot attack a fort tower unless in column", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, OpenTower,
     AttackFromBelow},
    {"Units cannot make move into attacking hex",
     [](GameBuilder& b) { Militia(b); b.Unit(kHoltLancers, kBelow); }, OpenTower, AttackFromBelow},
    {"Cannot attack a fort gate unless in column", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); },
     [](Control& g) { g.gates[kDefence.x][kDefence.y] = MeleeGame::Standing(); }, AttackFromBelow},
    {"Cannot attack a fort gate from a Siege Tower",
     [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kTravel, .state2 = kInTower}); },
     [](Control& g) { g.gates[kDefence.x][kDefence.y] = MeleeGame::Standing(); }, AttackFromBelow},
    {"Cannot attack a ground hex from a fort wall", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state2 = kOnWall}); },
     [](Control& g) { g.wallsA[kBelow.x][kBelow.y] = MeleeGame::Standing(); }, AttackFromBelow},
    {"Cannot attack when on a fort wall unless in column",
     [](GameBuilder& b) { Militia(b, {.state2 = kOnWall}); b.Unit(oob::kSpearmen, kBelow, {.state2 = kOnWall}); },
     [](Control& g) {
       // Both hexes have walls and both units stand on them, so neither the ground-to-wall nor the
       // wall-to-ground refusal applies. What remains is that the spearmen lack kTravel.
       g.wallsA[kBelow.x][kBelow.y] = MeleeGame::Standing();
       g.wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
     },
     AttackFromBelow},
    {"Units cannot make move into attacking hex",
     [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); b.Terrain(kBelow, TerrainType::Water); }, Nothing,
     AttackFromBelow},
    {"Cannot attack with units that have already attacked", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kCharged}); },
     Nothing, AttackFromBelow},
    {"Fixed unit cannot initiate melee", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kFixed}); }, Nothing,
     AttackFromBelow},
    {"Cannot attack with units that have been routed", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kRouted}); },
     Nothing, AttackFromBelow},
    {"No units in target hex",
     [](GameBuilder& b) { b.Unit(oob::kSpearmen, kBelow, {.state = kTravel, .state2 = kOnWall}); },
     [](Control& g) {
       // The attackers are on a wall and have kTravel, but the walled hex opposite is empty. The
       // ladder test further down shows the same attackers accepted against an empty hex that has
       // a ladder.
       g.wallsA[kBelow.x][kBelow.y] = MeleeGame::Standing();
       g.wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
     },
     AttackFromBelow},
    {"Cannot attack with artillery", [](GameBuilder& b) { Militia(b); b.Unit(oob::kMangonel, kBelow, {.state = kTravel}); }, Nothing,
     AttackFromBelow},
    {"Detached units cannot melee attack", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kDetached}); },
     [](Control& g) {
       g.ruleFlags = {OptionalRule::NoDetachedMelee};
       // This switch lies outside the game object and keeps its value from one row to the next, so
       // both rows on detached units set it themselves. It selects between the general wording and
       // the one that names infantry.
       titleSwitches.detachedMeleeInfantryOnly = false;
     },
     AttackFromBelow},
    {"Detached infantry units cannot melee attack", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.state = kDetached}); },
     [](Control& g) {
       g.ruleFlags = {OptionalRule::NoDetachedMelee};
       titleSwitches.detachedMeleeInfantryOnly = true;
     },
     AttackFromBelow},
    {"Non-fighting unit in attacking force", [](GameBuilder& b) { Militia(b); b.Unit(oob::kWagons, kBelow); }, Nothing,
     AttackFromBelow},
    {"Unit is too small to attack", [](GameBuilder& b) { MilitiaAndSpearmen(b, {.strength = 9}); }, Nothing,
     AttackFromBelow},
    {"Cannot attack when not facing defending hex", [](GameBuilder& b) { MilitiaAndSpearmen(b, kFacingDown); }, Nothing,
     AttackFromBelow},
    {"Number of attacking units exceeds stacking limitations",
     [](GameBuilder& b) {
       MilitiaAndSpearmen(b, {});
       // With a limit of zero counters, a single attacking unit is already too many.
       b.Parameters([](PdtTable& t) { t.stacking.maxCounters = 0; });
     },
     Nothing, AttackFromBelow},
    {"Total attacking force exceeds stacking limitations",
     [](GameBuilder& b) {
       MilitiaAndSpearmen(b, {});
       // The spearmen number 540 men, so a limit of 539 is exceeded by exactly one.
       b.Parameters([](PdtTable& t) { t.stacking.maxStacking = 539; });
     },
     Nothing, AttackFromBelow},
    {"Can only attack an intact fort hex", [](GameBuilder& b) { Militia(b); b.Unit(kHoltRam, kBelow, {.state = kTravel}); }, Nothing,
     AttackFromBelow},
    {"Cannot attack with units that have High Fatigue or higher",
     [](GameBuilder& b) {
       Militia(b);
       b.Unit(oob::kSpearmen, kBelow);
     },
     [](Control& g) {
       g.wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
       // The spearmen are the only unit in the hex, so the head of the stack is the attacker.
       g.unitStacks[kBelow.x][kBelow.y].Head()->value.fatigue = 601;
     },
     AttackFromBelow},
    {"Can melee attack mounted cavalry only with units in column or block",
     [](GameBuilder& b) { b.Unit(oob::kCrossbows, kDefence); b.Unit(oob::kSpearmen, kBelow); }, Nothing,
     AttackFromBelow},
    {"Cannot melee attack mounted cavalry with non-block infantry unless in obstructed terrain",
     [](GameBuilder& b) { b.Unit(oob::kCrossbows, kDefence); b.Unit(oob::kSpearmen, kBelow, {.state = kTravel}); },
     Nothing, AttackFromBelow},
    {"Multiple Infantry Melee optional rule not in effect",
     [](GameBuilder& b) { Militia(b, {.state = kCharged}); b.Unit(oob::kSpearmen, kBelow); }, Nothing, AttackFromBelow},
    {"Multiple Cavalry Melee optional rule not in effect",
     [](GameBuilder& b) { Militia(b, {.state = kCharged}); b.Unit(oob::kBorderHorse, kBelow); }, Nothing,
     AttackFromBelow},
    {"No defending hex has been specified", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, Nothing,
     [](MeleeGame& m) { return m.game->CanResolveMelee(); }},
    {"No attacking units have been selected", [](GameBuilder& b) { MilitiaAndSpearmen(b, {}); }, Nothing,
     [](MeleeGame& m) {
       // Beginning the melee sets the defending hex, which gets the check past the refusal of the
       // row above and on to the missing attackers.
       BeginOnly(m);
       return m.game->CanResolveMelee();
     }},
    {"This wall hex has already been meleed against", [](GameBuilder& b) { Militia(b); b.Unit(kHoltRam, kBelow, {.state = kTravel}); },
     [](Control& g) {
       // The ram needs a standing structure to attack; without one it is refused as in the earlier
       // ram row. The mark then says that this structure has had its melee.
       g.wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
       g.meleeMarks[kDefence.x][kDefence.y] = kStructureMeleedMark;
     },
     ResolveCheck},
    {"All units in defending hex have already meleed", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kBelow); },
     [](Control& g) {
       // No unit defends here. The bridge gives the attackers something to fight in an empty hex,
       // and its mark makes it count as already fought, although the text speaks of units.
       g.bridges[kDefence.x][kDefence.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 10};
       g.meleeMarks[kDefence.x][kDefence.y] = kBridgeMeleedMark;
     },
     ResolveCheck},
};

// The case's game, built and prepared.
void BuildCase(MeleeGame& melee, const RefusalCase& refusal) {
  // The order matters: units must be placed before the build, and prepare needs the game that the
  // build creates.
  refusal.arrange(melee.builder);
  melee.Build();
  refusal.prepare(*melee.game);
}

// Each row gets a fresh game, so commitments and marks from one row cannot affect the next. The
// text is checked twice, as the command's answer and as the copy the game keeps.
TEST(MeleeLegalityTest, EveryRefusalHasItsText) {
  for (const RefusalCase& refusal : kRefusals) {
    SCOPED_TRACE(refusal.refusal);
    MeleeGame melee;
    BuildCase(melee, refusal);
    EXPECT_EQ(refusal.act(melee).str(), refusal.refusal);
    EXPECT_EQ(melee.game->meleeRefusal.str(), refusal.refusal) << "the refusal stays in the layer";
  }
}

// The hex panel asks a unit's fitness on a game it only reads: the same answer as the
// reporting check, and its refusal the text that check leaves.
TEST(MeleeLegalityTest, TheReadOnlyUnitCheckAnswersAsTheReportingOne) {
  // The answer to beginning the melee is ignored, since both checks must agree even where no melee
  // could be begun. Rows with nobody in the hex below have no unit to ask about and are skipped.
  for (const RefusalCase& refusal : kRefusals) {
    SCOPED_TRACE(refusal.refusal);
    MeleeGame melee;
    BuildCase(melee, refusal);
    BeginOnly(melee);
    const UnitNode* attacker = melee.game->unitStacks[kBelow.x][kBelow.y].Head();
    if (attacker == nullptr) continue;
    const Control& readOnly = *melee.game;
    // The quiet check runs first and through a const reference, so it cannot lean on a text left
    // by the reporting check.
    const RuleRefusal quiet = readOnly.UnitAttackRefusal(attacker->value);
    // A known text is planted beforehand. If the unit may attack, the reporting check must leave
    // "earlier" in place; if not, it must replace it with the same refusal that the quiet check
    // returned.
    melee.game->meleeRefusal = "earlier";
    EXPECT_EQ(melee.game->CanUnitAttack(attacker->value), !quiet);
    EXPECT_EQ(melee.game->meleeRefusal.str(), quiet.value_or("earlier").str());
  }
}

TEST(MeleeLegalityTest, AcceptedAttackersAreCommittedAndCounted) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow).Unit(oob::kArchers, kAbove, kFacingDown);
  melee.Build();
  EXPECT_EQ(melee.Attack(kBelow, {1}), "");
  EXPECT_EQ(melee.Add(kAbove, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  EXPECT_EQ(m.defendingHex, kDefence);
  EXPECT_TRUE(melee.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_TRUE(melee.UnitAt(kAbove, 1).Has(kCommittedToAttack));
  // The 540 spearmen from below and the 200 archers from above are counted together, across two
  // separate commands.
  EXPECT_EQ(m.attackerMen, 740);
  EXPECT_EQ(m.attackingNation, kFerrowen);
  EXPECT_EQ(m.meleeLevel, kGroundMeleeLevel);
  EXPECT_EQ(melee.game->CanResolveMelee(), "");
}

TEST(MeleeLegalityTest, UnitsCommittedBeforeARefusalStayCommitted) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow).Unit(oob::kArchers, kBelow, kFacingDown);
  melee.Build();
  // Units are taken in the order given. The spearmen pass and are committed, then the archers fail
  // on their facing, so the command reports a refusal although it has changed the game: 540 men
  // stay counted.
  EXPECT_EQ(melee.Attack(kBelow, {1, 2}), "Cannot attack when not facing defending hex");
  EXPECT_TRUE(melee.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_FALSE(melee.UnitAt(kBelow, 2).Has(kCommittedToAttack));
  EXPECT_EQ(melee.game->melee.attackerMen, 540);
}

// The spearmen below the defence may attack exactly through their two front sides: the
// side they face and the one clockwise of it, the same sides their zone of control covers.
TEST(MeleeLegalityTest, AnAttackerMeetsTheDefenceThroughItsTwoFrontSides) {
  struct FacingCase {
    HexDirection facing;
    bool mayAttack;
  };
  // The defence lies on the attacker's Up side. Facing Up covers it directly, and facing UpLeft
  // covers it as the next side clockwise. Facing UpRight covers only that side and the one after
  // it, so Up is missed by one step.
  const FacingCase cases[] = {{HexDirection::Up, true},
                              {HexDirection::UpLeft, true},
                              {HexDirection::UpRight, false},
                              {HexDirection::Down, false}};
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.facing.Name().c_str());
    MeleeGame melee;
    MilitiaAndSpearmen(melee.builder, {.facing = c.facing});
    melee.Build();
    EXPECT_EQ(melee.Attack(kBelow, {1}) == "", c.mayAttack);
    EXPECT_EQ(Count::ExertsZocToward(melee.UnitAt(kBelow, 1), HexDirection::Up), c.mayAttack);
  }
}

// A refused unit does not decide the attacking nation; the first accepted one does.
TEST(MeleeLegalityTest, TheAttackingNationComesFromAnAcceptedAttacker) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence)
      .Unit(oob::kSpearmen, kBelow, {.state = kRouted})
      .Unit(kHoltLancers, kAbove, kFacingDown);
  melee.Build();
  EXPECT_EQ(melee.Attack(kBelow, {1}), "Cannot attack with units that have been routed");
  // The value -1 means that no nation has been set yet.
  EXPECT_EQ(melee.game->melee.attackingNation, -1);
  EXPECT_EQ(melee.Add(kAbove, {1}), "");
  EXPECT_EQ(melee.game->melee.attackingNation, kHoltReach);
}

// The first accepted attacker keeps the nation when allies join from a hex counted earlier.
TEST(MeleeLegalityTest, ARecountKeepsTheNationOfTheFirstAcceptedAttacker) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow).Unit(kHoltLancers, kAbove, kFacingDown);
  melee.Build();
  EXPECT_EQ(melee.Attack(kBelow, {1}), "");
  EXPECT_EQ(melee.Add(kAbove, {1}), "");
  // The nation is read only after the second hex has joined and the resolve check has run, so a
  // change made by either would show.
  EXPECT_EQ(melee.game->CanResolveMelee(), "");
  EXPECT_EQ(melee.game->melee.attackingNation, kFerrowen);
}

// Both games are alive at once and set up alike. An attack in the first would show in the second
// if the level were shared between them, and clearing the melee must put the level back to none.
TEST(MeleeLegalityTest, EachGameObjectKeepsItsOwnMeleeLevel) {
  MeleeGame first;
  first.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow);
  first.Build();
  MeleeGame second;
  second.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow);
  second.Build();
  EXPECT_EQ(first.Attack(kBelow, {1}), "");
  EXPECT_EQ(first.game->melee.meleeLevel, kGroundMeleeLevel);
  EXPECT_EQ(second.game->melee.meleeLevel, kNoMeleeLevel);
  first.game->ClearMelee();
  EXPECT_EQ(first.game->melee.meleeLevel, kNoMeleeLevel);
}

TEST(MeleeLegalityTest, ARefusedBeginLeavesTheMeleeBeingDefined) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow);
  melee.Build();
  EXPECT_EQ(melee.Attack(kBelow, {1}), "");
  EXPECT_EQ(melee.game->TryBeginMelee(kBelow.x, kBelow.y), "Cannot melee against own units");
  EXPECT_EQ(melee.game->melee.defendingHex, kDefence);
  EXPECT_TRUE(melee.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  // Off the map nothing is looked up.
  EXPECT_EQ(melee.game->TryBeginMelee(-1, 40), "No units in target hex");
  // The position array is null although three entries are announced, so the hex has to be refused
  // before any position is read.
  EXPECT_EQ(melee.game->TryAddAttackers(40, -1, nullptr, 3), "Cannot attack with units from other side");
}

TEST(MeleeLegalityTest, MeleeMayBeginInAnyPhaseWithoutPhaseRules) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence);
  melee.Build();
  // The first row of the refusal table uses this same phase with ManualDefensiveFire in force and
  // is refused; here that rule is not set, and the melee may begin.
  melee.game->turnState.phase = kMovementPhase;
  EXPECT_EQ(melee.game->TryBeginMelee(kDefence.x, kDefence.y), "");
  melee.game->ruleFlags = {OptionalRule::OptionalMeleeResolution};
  melee.game->turnState.phase = kMeleePhase;
  EXPECT_EQ(melee.game->TryBeginMelee(kDefence.x, kDefence.y), "");
}

TEST(MeleeLegalityTest, AnEmptyHexWithALadderMayBeAttackedFromTheWall) {
  MeleeGame melee;
  melee.builder.Unit(oob::kSpearmen, kBelow, {.state = kTravel, .state2 = kOnWall});
  melee.Build();
  melee.game->wallsA[kBelow.x][kBelow.y] = MeleeGame::Standing();
  // The ladder is on the defending hex's Down side, facing the attackers. It makes the empty hex a
  // valid target, and the melee is fought at wall level, not ground level.
  melee.game->ladders[kDefence.x][kDefence.y] = DirectionSet(HexDirection::Down.Value());
  EXPECT_EQ(melee.Attack(kBelow, {1}), "");
  EXPECT_EQ(melee.game->melee.meleeLevel, kWallMeleeLevel);
}

TEST(MeleeLegalityTest, MultipleMeleeRulesLetEachArmAttackAgain) {
  struct Case {
    const char* attacker;
    OptionalRules rules;
    const char* refusal;
  };
  // The defender has already been in a melee, so the attack depends on the rule for the attacker's
  // own arm. The rule for the other arm does not help: spearmen under the cavalry rule are still
  // refused.
  const Case cases[] = {
      {oob::kSpearmen, {OptionalRule::MultipleInfantryMelees}, ""},
      {oob::kSpearmen, {OptionalRule::MultipleCavalryMelees}, "Multiple Infantry Melee optional rule not in effect"},
      {oob::kBorderHorse, {OptionalRule::MultipleCavalryMelees}, ""},
      {oob::kBorderHorse, {OptionalRule::MultipleInfantryMelees}, "Multiple Cavalry Melee optional rule not in effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attacker);
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence, {.state = kCharged}).Unit(c.attacker, kBelow);
    melee.Build();
    melee.game->ruleFlags = c.rules;
    EXPECT_EQ(melee.Attack(kBelow, {1}).str(), c.refusal);
  }
}

TEST(MeleeLegalityTest, SmallUnitsMayAttackOnFortyMetreHexes) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow, {.strength = 9});
  melee.Build();
  // The same nine men are refused as too small in the table above; this scale setting lifts the
  // minimum.
  melee.game->scaleSwitch = 1;
  EXPECT_EQ(melee.Attack(kBelow, {1}), "");
}

TEST(MeleeLegalityTest, OneCounterAtATimeAttacksAFortHexInTheOpen) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow).Unit(oob::kArchers, kBelow);
  melee.Build();
  // The militia is not on the wall, so the ground attack itself is allowed. The wall in the hex
  // still limits the attackers to one counter, and the archers are refused after the spearmen have
  // been committed.
  melee.game->wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
  EXPECT_EQ(melee.Attack(kBelow, {1, 2}), "Number of attacking units exceeds stacking limitations");
  EXPECT_TRUE(melee.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_EQ(melee.game->melee.attackerFortCounters, 1);
}

}  // namespace
