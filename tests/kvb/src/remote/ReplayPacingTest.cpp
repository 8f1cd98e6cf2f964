#include "kvb/src/remote/ReplayPacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
  char opcode;
  bool labelShown;
  int pause;
};

// Dispatches the steps in order and gives the step (1-based) whose pause differs, or 0.
int FirstWrongPause(ReplayPacing& pacing, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (pacing.PauseAfter(ActionOpcode(step.opcode), step.labelShown) != step.pause) return int(i) + 1;
  }
  return 0;
}

TEST(ReplayPacing, MovesPauseAtOnceAndFireAndMeleeWaitForTheLabelOfTheirReport) {
  ReplayPacing pacing;
  const std::vector<Step> steps = {
      {'x', false, ReplayPacing::kMovePause},
      {'o', false, ReplayPacing::kMovePause},
      {'f', false, 0},  // no label shown yet: nothing is deferred
      {'B', true, 0},
      {'f', false, 0},  // a label is up: the fire's pause waits for the next report
      {'g', false, 0},
      {'B', true, ReplayPacing::kFirePause},
      {'B', true, 0},  // spent once
      {'a', false, 0},
      {'c', false, 0},
      {'B', true, ReplayPacing::kMeleePause},
      {'a', false, 0},
      {'B', false, 0},  // a report in a dialog paces itself; the melee's pause stays deferred
      {'f', false, 0},  // no label up: the deferred melee pause is kept
      {'B', true, ReplayPacing::kMeleePause},
      {'s', false, 0},
      {'p', false, 0},
  };
  EXPECT_EQ(FirstWrongPause(pacing, steps), 0);
}

TEST(ReplayPacing, ChosenPausesHoldUntilAReplayStartsAgain) {
  ReplayPacing pacing;
  pacing.SetPauses(100, 200, 400);
  EXPECT_EQ(FirstWrongPause(pacing, {{'x', false, 100},
                                     {'B', true, 0},
                                     {'f', false, 0},
                                     {'B', true, 200},
                                     {'a', false, 0},
                                     {'B', true, 400},
                                     {'a', false, 0}}),
            0);
  EXPECT_EQ(pacing.MovePause(), 100);

  // The melee's pause was deferred; a new replay forgets it and the label before it.
  pacing.Start();
  EXPECT_EQ(pacing.MovePause(), ReplayPacing::kMovePause);
  EXPECT_EQ(FirstWrongPause(pacing, {{'B', true, 0}, {'f', false, 0}, {'B', true, ReplayPacing::kFirePause}}), 0);
  pacing.Start();
  EXPECT_EQ(FirstWrongPause(pacing, {{'f', false, 0}, {'B', true, 0}}), 0);
}

}  // namespace
