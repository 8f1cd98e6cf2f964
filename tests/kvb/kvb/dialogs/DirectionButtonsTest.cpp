/*
 * Checks the rules that turn a set of allowed hex directions into button states, without opening a
 * window. Each test builds the buttons from a set, then compares enabled, checked and chosen
 * states by button index.
 */
#include "kvb/kvb/dialogs/DirectionButtons.h"

#include <gtest/gtest.h>

namespace {

DirectionSet SetOf(std::initializer_list<HexDirection> directions) {
  DirectionSet set;
  for (const HexDirection direction : directions) set.Add(direction);
  return set;
}

// Buttons run clockwise from Up; an allowed direction enables its button.
TEST(DirectionButtonsTest, AllowedDirectionsEnableTheirButtons) {
  const DirectionButtons buttons(SetOf({HexDirection::UpRight, HexDirection::DownLeft}));
  for (int button = 0; button < DirectionButtons::kCount; ++button) {
    SCOPED_TRACE(button);
    // Counting clockwise from Up at 0, UpRight is button 1 and DownLeft is button 4.
    EXPECT_EQ(buttons.IsEnabled(button), button == 1 || button == 4);
    EXPECT_FALSE(buttons.IsChecked(button)) << "two choices: none is made for the player";
  }
  EXPECT_EQ(buttons.Chosen(), HexDirection::None);
  // Indexes just outside either end must read as disabled.
  EXPECT_FALSE(buttons.IsEnabled(-1));
  EXPECT_FALSE(buttons.IsEnabled(DirectionButtons::kCount));
}

TEST(DirectionButtonsTest, TheOnlyAllowedDirectionStartsChosen) {
  const DirectionButtons buttons(SetOf({HexDirection::Down}));
  EXPECT_TRUE(buttons.IsChecked(3));
  EXPECT_EQ(buttons.Chosen(), HexDirection::Down);

  // The braces matter: with parentheses this line would declare a function instead of an object.
  const DirectionButtons none{DirectionSet()};
  EXPECT_EQ(none.Chosen(), HexDirection::None);
}

// Checking moves the choice as radio buttons do; a disabled button cannot be chosen.
TEST(DirectionButtonsTest, CheckingMovesTheChoiceAmongAllowedDirections) {
  DirectionButtons buttons(SetOf({HexDirection::Up, HexDirection::DownRight, HexDirection::UpLeft}));
  buttons.Check(2);
  EXPECT_EQ(buttons.Chosen(), HexDirection::DownRight);
  buttons.Check(5);
  EXPECT_EQ(buttons.Chosen(), HexDirection::UpLeft);
  EXPECT_FALSE(buttons.IsChecked(2));
  buttons.Check(3);
  EXPECT_EQ(buttons.Chosen(), HexDirection::UpLeft) << "Down is not allowed";
  // An index past the last button must leave the earlier choice, UpLeft, in place.
  buttons.Check(9);
  EXPECT_EQ(buttons.Chosen(), HexDirection::UpLeft);
}

}  // namespace
