/*
 * Checks how a scenario moves through sides, phases and game turns, and how that state is written
 * and read. Sequence drives Advance from a fresh start until it refuses and records each state as
 * a Step, which the mode tests compare with whole expected runs. The first side is not stored in
 * the state: callers pass it to Advance and EndsGameTurn, and must pass the same one throughout.
 * The read tests pin the accepted ranges and what a failed read leaves behind.
 */
#include "kvb/src/Units/state/TurnState.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The part of a TurnState that the sequences compare. The output operator lets a failed comparison
// print readable steps.
struct Step {
  int side;
  int phase;
  int turn;
  friend bool operator==(const Step&, const Step&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << "(side " << s.side << ", phase " << s.phase << ", turn " << s.turn << ")";
  }
};

// Every state from a fresh start until Advance refuses.
std::vector<Step> Sequence(TurnMode mode, int firstSide, int lastTurn) {
  TurnState state;
  state.Set(firstSide, 0, GameDateTime(1187, 6, 21, 6, 0));
  state.lastTurn = lastTurn;
  // The starting state counts as the first step. The limit of 100 steps ends the loop should
  // Advance never refuse.
  std::vector<Step> steps{{state.side, state.phase, state.turn}};
  while (state.Advance(firstSide, 20, mode) && steps.size() < 100) steps.push_back({state.side, state.phase, state.turn});
  return steps;
}

TEST(TurnStateTest, PhaseModeRunsFourPhasesPerPlayerTurnWithTheDefenderInDefensiveFire) {
  // Phase 1 belongs to the opponent, so the side flips for that one step and flips back for phase
  // 2. After side 0 finishes phase 3, side 1 begins its own phase 0 in the same game turn.
  const std::vector<Step> expected = {{0, 0, 1}, {1, 1, 1}, {0, 2, 1}, {0, 3, 1},
                                      {1, 0, 1}, {0, 1, 1}, {1, 2, 1}, {1, 3, 1}};
  EXPECT_EQ(Sequence(TurnMode::Phases, 0, 1), expected);
}

TEST(TurnStateTest, PhaseModeWithSideBMovingFirst) {
  const std::vector<Step> steps = Sequence(TurnMode::Phases, 1, 2);
  // Two game turns of two sides with four phases each give 16 states. Index 4 starts the second
  // player's half of turn 1, and index 8 starts turn 2.
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps[4], (Step{0, 0, 1}));
  EXPECT_EQ(steps[8], (Step{1, 0, 2}));
  EXPECT_EQ(steps.back(), (Step{0, 3, 2}));
}

TEST(TurnStateTest, TurnModeWithMeleePhaseRunsMovementThenMelee) {
  // Phases 1 and 2 are skipped, but melee keeps its number 3, so the phase numbers mean the same
  // in each mode.
  const std::vector<Step> expected = {{0, 0, 1}, {0, 3, 1}, {1, 0, 1}, {1, 3, 1},
                                      {0, 0, 2}, {0, 3, 2}, {1, 0, 2}, {1, 3, 2}};
  EXPECT_EQ(Sequence(TurnMode::TurnsWithMeleePhase, 0, 2), expected);
}

TEST(TurnStateTest, TurnModeRunsOneMovementPhasePerSide) {
  const std::vector<Step> expected = {{0, 0, 1}, {1, 0, 1}, {0, 0, 2}, {1, 0, 2}, {0, 0, 3}, {1, 0, 3}};
  EXPECT_EQ(Sequence(TurnMode::Turns, 0, 3), expected);
}

// The states whose phase ends a game turn, over two game turns of each mode and first side.
TEST(TurnStateTest, TheGameTurnEndsWithTheLastPhaseOfTheSideMovingSecond) {
  struct Case {
    TurnMode mode;
    int firstSide;
    std::vector<Step> ends;
  };
  // The ending side is the one that is not firstSide, and the ending phase depends on the mode: 3
  // where there is a melee phase, 0 in plain turns.
  const Case cases[] = {
      {TurnMode::Phases, 0, {{1, 3, 1}, {1, 3, 2}}},
      {TurnMode::Phases, 1, {{0, 3, 1}, {0, 3, 2}}},
      {TurnMode::TurnsWithMeleePhase, 0, {{1, 3, 1}, {1, 3, 2}}},
      {TurnMode::Turns, 0, {{1, 0, 1}, {1, 0, 2}}},
      {TurnMode::Turns, 1, {{0, 0, 1}, {0, 0, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<Step> ends;
    // Only side, phase and turn are copied into the fresh state, so the answer cannot depend on
    // the date or the last turn.
    for (const Step& step : Sequence(c.mode, c.firstSide, 2)) {
      TurnState state;
      state.side = step.side;
      state.phase = step.phase;
      state.turn = step.turn;
      if (state.EndsGameTurn(c.firstSide, c.mode)) ends.push_back(step);
    }
    EXPECT_EQ(ends, c.ends) << "mode " << static_cast<int>(c.mode) << ", first side " << c.firstSide;
  }
}

TEST(TurnStateTest, TheClockAdvancesOnceAGameTurnWhenPlayReturnsToTheFirstSide) {
  for (TurnMode mode : {TurnMode::Turns, TurnMode::TurnsWithMeleePhase, TurnMode::Phases}) {
    TurnState state;
    // Starting at 23:50 makes the 20 minutes cross midnight, so the expected date is the next day
    // at 00:10. Inside the loop the date must not move while turn 1 lasts, whatever the number of
    // phases.
    state.Set(0, 0, GameDateTime(1187, 6, 21, 23, 50));
    state.lastTurn = 5;
    while (state.turn == 1) {
      EXPECT_EQ(state.date, GameDateTime(1187, 6, 21, 23, 50));
      ASSERT_TRUE(state.Advance(0, 20, mode));
    }
    EXPECT_EQ(state.date, GameDateTime(1187, 6, 22, 0, 10));
  }
}

TEST(TurnStateTest, TheLastAdvanceChangesNothing) {
  TurnState state;
  // With side 0 first, side 1 in phase 3 is the last state of a game turn, and as turn equals
  // lastTurn it is the last of the scenario. Refusing must leave the clock alone too.
  state.Set(1, 3, GameDateTime(1187, 6, 21, 6, 0));
  state.turn = state.lastTurn = 4;
  const TurnState before = state;
  EXPECT_FALSE(state.Advance(0, 20, TurnMode::Phases));
  EXPECT_EQ(state.date, before.date);
  EXPECT_EQ(state.side, before.side);
  EXPECT_EQ(state.phase, before.phase);
  EXPECT_EQ(state.turn, before.turn);
}

// Phase 9 does not exist. Advance treats it like a finished last phase, so play goes on with side
// 1 in phase 0 of turn 1.
TEST(TurnStateTest, ADamagedPhaseNumberEndsThePlayerTurn) {
  TurnState state;
  state.Set(0, 9, GameDateTime(1187, 6, 21, 6, 0));
  state.lastTurn = 3;
  EXPECT_TRUE(state.Advance(0, 20, TurnMode::Phases));
  EXPECT_EQ((Step{state.side, state.phase, state.turn}), (Step{1, 0, 1}));
}

TEST(TurnStateTest, TextNamesThePhaseOrTheTurnLabel) {
  TurnState state;
  state.Set(0, 0, GameDateTime(1187, 6, 21, 6, 0));
  state.turn = 3;
  state.lastTurn = 12;
  EXPECT_EQ(state.Text(TurnMode::Phases).str(), "Movement Phase, Turn 3 of 12");
  EXPECT_EQ(state.Text(TurnMode::Turns).str(), "Turn, Turn 3 of 12");
  // Only the mode with a melee phase shows the phase in its turn label. In plain turns the same
  // phase 3 leaves the text unchanged.
  state.phase = 3;
  EXPECT_EQ(state.Text(TurnMode::TurnsWithMeleePhase).str(), "Turn (Melee), Turn 3 of 12");
  EXPECT_EQ(state.Text(TurnMode::Turns).str(), "Turn, Turn 3 of 12");
}

// Manual defensive fire needs the full phases and therefore wins when both rules are on.
TEST(TurnStateTest, TurnModeComesFromTheOptionalRules) {
  EXPECT_EQ(TurnModeOf({}), TurnMode::Turns);
  EXPECT_EQ(TurnModeOf({OptionalRule::OptionalMeleeResolution}), TurnMode::TurnsWithMeleePhase);
  EXPECT_EQ(TurnModeOf({OptionalRule::ManualDefensiveFire}), TurnMode::Phases);
  EXPECT_EQ(TurnModeOf({OptionalRule::ManualDefensiveFire, OptionalRule::OptionalMeleeResolution}), TurnMode::Phases);
}

TEST(TurnStateTest, WritesAndReadsBack) {
  TurnState state;
  state.Set(1, 2, GameDateTime(1187, 6, 21, 7, 5));
  state.turn = 4;
  state.lastTurn = 12;
  std::ostringstream out;
  state.Write(out);
  // The order is the five date numbers, side, phase, turn and last turn, without a line break at
  // the end.
  EXPECT_EQ(out.str(), "1187 6 21 7 5 1 2 4 12");
  std::istringstream in(out.str());
  TurnState read;
  EXPECT_TRUE(read.Read(in));
  EXPECT_EQ(read.date, state.date);
  EXPECT_EQ((Step{read.side, read.phase, read.turn}), (Step{1, 2, 4}));
  EXPECT_EQ(read.lastTurn, 12);
}

// A negative turn is raised to 0 and the read succeeds, whereas a negative last turn fails it.
TEST(TurnStateTest, ReadingANegativeTurnStoresZero) {
  std::istringstream in("1187 6 21 7 5 1 2 -3 12");
  TurnState read;
  EXPECT_TRUE(read.Read(in));
  EXPECT_EQ(read.turn, 0);
}

// The last turn is missing, so the read fails. Side and phase keep their earlier values, but the
// turn has already taken the 4: a failed read can leave the state partly changed.
TEST(TurnStateTest, AFailedReadKeepsSideAndPhase) {
  std::istringstream in("1187 6 21 7 5 1 2 4");
  TurnState read;
  read.Set(0, 3, GameDateTime(1187, 1, 1, 0, 0));
  EXPECT_FALSE(read.Read(in));
  EXPECT_EQ(read.side, 0);
  EXPECT_EQ(read.phase, 3);
  EXPECT_EQ(read.turn, 4);
}

}  // namespace

// Both limits include 1000, and a last turn of 0 is accepted. The day is checked against its
// month, so 31 June is refused with a range of 1 to 30. On success why stays empty.
TEST(TurnStateTest, ATurnOrLastTurnBeyondWhatAScenarioHoldsFailsTheRead) {
  struct Case {
    const char* text;
    bool read;
    const char* why;
  };
  const Case cases[] = {
      {"1187 6 21 7 5 1 2 4 1000", true, ""},
      {"1187 6 21 7 5 1 2 4 0", true, ""},
      {"1187 6 21 7 5 1 2 4 1001", false, "the last turn 1001 is not 0 to 1000"},
      {"1187 6 21 7 5 1 2 4 2147483647", false, "the last turn 2147483647 is not 0 to 1000"},
      {"1187 6 21 7 5 1 2 4 -1", false, "the last turn -1 is not 0 to 1000"},
      {"1187 6 21 7 5 1 2 1000 12", true, ""},
      {"1187 6 21 7 5 1 2 1001 12", false, "the turn 1001 is not 0 to 1000"},
      {"1187 6 21 7 5 1 2 2147483647 16", false, "the turn 2147483647 is not 0 to 1000"},
      {"1187 6 31 7 5 1 2 4 12", false, "the day 31 is not 1 to 30"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    TurnState read;
    std::string why;
    EXPECT_EQ(static_cast<bool>(read.Read(in, why)), c.read) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    if (!c.read) {
      // Each case starts with a new state, so 1 is the default last turn: a refused value is never
      // stored.
      EXPECT_EQ(read.lastTurn, 1) << c.text;
    }
  }
}
