// The hex panel's texts without a display: the pure rules by tables, then the texts of
// unit boxes and hexes in small games.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/view/hexinfo/FortDamageBar.h"
#include "kvb/src/view/hexinfo/HexFacts.h"
#include "kvb/src/view/hexinfo/HexsideDiagram.h"
#include "kvb/src/view/hexinfo/LabelSlots.h"
#include "kvb/src/view/hexinfo/RatingText.h"
#include "kvb/src/view/hexinfo/UnitBoxTexts.h"
#include "kvb/src/view/hexinfo/UnitSizeText.h"
#include "tests/support/GameBuilder.h"

namespace {

// Checks the words, colours and rectangles that the hex panel would draw, by comparing the
// returned lists of texts. The first tests feed plain numbers or flags to the formatting rules and
// need no game. The later ones place units with a builder, build a game and ask for the texts of a
// box or hex in it. Many of these switch a side's computer control and fog on and off in the same
// game and ask again, since the texts are worked out anew at each call. Lists are read by
// position, so the order of the texts is part of what is checked.
struct SizeCase {
  int strength;
  bool concealed;
  const char* text;
};

TEST(UnitSizeText, RoundsToTheOrderOfMagnitude) {
  // Digits are cut, not rounded: 999 becomes 9XX. Below 1000 only the first digit stays; from
  // there the whole thousands do, so 25000 is 25XXX. Concealment replaces these digits too and
  // leaves just the number's length, and zero counts as one digit.
  const SizeCase cases[] = {
      {0, false, "X Men"},      {9, true, "X Men"},       {10, false, "1X Men"},     {99, false, "9X Men"},
      {50, true, "XX Men"},     {100, false, "1XX Men"},  {250, false, "2XX Men"},   {250, true, "XXX Men"},
      {999, false, "9XX Men"},  {1000, false, "1XXX Men"}, {25000, false, "25XXX Men"}, {4000, true, "XXXX Men"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(RoundedSizeText(c.strength, "Men", c.concealed), c.text) << c.strength << " concealed " << c.concealed;
  }
}

// One reading of the bar: the work's remaining value out of its maximum, the distance to the
// besieger, and the scale switch that lengthens the reach. A distance of zero or less stands for
// no besieger.
struct BarCase {
  int value;
  int maximum;
  int distance;
  bool largeScale;
  const char* text;
};

TEST(FortDamageBar, ShowsTheBarOnlyWithinItsReach) {
  // Each stroke is a started quarter: 300 of 400 is exactly three and shows -|||, while 350 shows
  // four. The more damaged the work, the farther it can be read: four strokes at 2 hexes, two at
  // 5, one at 10 and none at 50. With the scale switch one stroke still reads at 20 and none at
  // 100.
  const BarCase cases[] = {
      // A tower above three quarters of 400: read from 2 hexes, 5 with the scale switch.
      {350, kTowerMaximum, 3, false, "??"}, {350, kTowerMaximum, 2, false, "||||"},
      {350, kTowerMaximum, 5, true, "||||"}, {350, kTowerMaximum, 6, true, "??"},
      {300, kTowerMaximum, 2, false, "-|||"}, {150, kWallMaximum, 5, false, "--||"},
      {151, kWallMaximum, 2, false, "-|||"}, {151, kWallMaximum, 5, false, "??"},
      {62, kGateMaximum, 10, false, "---|"}, {62, kGateMaximum, 20, true, "---|"},
      {0, kGateMaximum, 50, false, "----"}, {-5, kGateMaximum, 51, false, "??"},
      {0, kWallMaximum, 100, true, "----"},
      // No besieger in sight.
      {0, kWallMaximum, 0, false, "??"}, {400, kTowerMaximum, -1, true, "??"},
  };
  for (const BarCase& c : cases) {
    EXPECT_EQ(FortDamageBar(c.value, c.maximum, c.distance, c.largeScale).text, c.text)
        << c.value << "/" << c.maximum << " at " << c.distance << " scale " << c.largeScale;
  }
  // The colour goes with the reading: green for a full bar, red for an empty one, and the light
  // text colour when the distance hides the bar, so that the colour does not give the state away.
  EXPECT_EQ(FortDamageBar(350, kTowerMaximum, 2, false).colour, (RgbColour{0, 235, 0}));
  EXPECT_EQ(FortDamageBar(350, kTowerMaximum, 3, false).colour, panel_colour::kLight);
  EXPECT_EQ(FortDamageBar(0, kWallMaximum, 1, false).colour, (RgbColour{255, 0, 0}));
}

TEST(RatingText, LettersStayWithinAToG) {
  // Letters count up from G at 0 to A at 6, and values outside that range take the nearest end.
  const std::pair<int, char> letters[] = {{-3, 'G'}, {0, 'G'}, {1, 'F'}, {5, 'B'}, {6, 'A'}, {9, 'A'}, {1000, 'A'}};
  for (const auto& [value, letter] : letters) EXPECT_EQ(RatingLetter(value), letter) << value;
  EXPECT_EQ(QualityText(4), "C");
  EXPECT_EQ(QualityText(6), "A");
  // Each point above 6 adds a plus, so 8 gives two. The number of pluses is capped, or INT_MAX
  // would ask for a string of some two thousand million characters.
  EXPECT_EQ(QualityText(8), "A++");
  EXPECT_EQ(QualityText(-1), "G");
  EXPECT_EQ(QualityText(INT_MAX), "A++++++++++") << "a rating from a damaged file";
}

TEST(LabelSlots, FillsFourSlotsInOrderAndDropsTheRest) {
  LabelSlots slots = LabelSlots::ForUnit(92, true);
  for (const char* text : {"a", "b", "c", "d"}) EXPECT_TRUE(slots.Add(text, panel_colour::kRed));
  EXPECT_FALSE(slots.Add("e", panel_colour::kRed));
  ASSERT_EQ(slots.Labels().size(), 4u);
  // The first three slots run downwards 16 pixels apart and the fourth goes above them at 9.
  // Labels are 20 high, so neighbours overlap by 4 pixels. The width given, 92, runs from the left
  // edge at 4 to 96.
  const int tops[] = {25, 41, 57, 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(slots.Labels()[i].rect, (PanelRect{4, tops[i], 96, tops[i] + 20}));
    EXPECT_TRUE(slots.Labels()[i].opaque);
  }
  LabelSlots leader = LabelSlots::ForLeader(80, false);
  leader.Add("x", panel_colour::kBlack);
  leader.Add("y", panel_colour::kBlack);
  // A leader's box has two slots only, so the third label is refused; the second sits at the same
  // height as a unit's second.
  EXPECT_FALSE(leader.Add("z", panel_colour::kBlack));
  EXPECT_EQ(leader.Labels()[1].rect, (PanelRect{3, 41, 83, 61}));
}

// The centre of a label's rectangle.
std::pair<int, int> Centre(const PanelText& t) { return {(t.rect.left + t.rect.right) / 2, (t.rect.top + t.rect.bottom) / 2}; }

TEST(HexsideDiagram, PutsRoadsOutsideAndJoinsSharedPlaces) {
  HexsideDiagramInput input;
  // Features are stored as one set of sides per kind, indexed by the enum's number, so one kind
  // can lie on several sides and one side can hold several kinds.
  const auto put = [&input](HexsideFeature f, HexDirection d) { input.features[static_cast<int>(f)].Add(d); };
  put(HexsideFeature::Road, HexDirection::Up);
  put(HexsideFeature::Hedge, HexDirection::Up);
  put(HexsideFeature::Hedge, HexDirection::Down);
  put(HexsideFeature::Stream, HexDirection::DownRight);
  put(HexsideFeature::Wall, HexDirection::DownRight);
  input.breastworks.Add(HexDirection::UpLeft);
  input.stakes.Add(HexDirection::UpLeft);
  const PanelTexts texts = HexsideLabels(input, 100, 100);
  ASSERT_NE(FindText(texts, "Road"), nullptr);
  // The diagram is centred on 100, 100. On the upper side an outside label is centred 48 pixels
  // above that point and an inside one 36.
  EXPECT_EQ(Centre(*FindText(texts, "Road")), std::make_pair(100, -48 + 100));
  // The hedge beside the road stands inside; the one on a side without a road outside.
  const PanelText* hedges[2] = {nullptr, nullptr};
  // Keeps the hedges in the order they are returned, the upper side before the lower. The second
  // entry is filled only after the first, so checking it alone covers both pointers.
  for (const PanelText& t : texts) {
    if (t.text == "Hedge") hedges[hedges[0] ? 1 : 0] = &t;
  }
  ASSERT_NE(hedges[1], nullptr);
  EXPECT_EQ(Centre(*hedges[0]), std::make_pair(100, 100 - 36));
  EXPECT_EQ(Centre(*hedges[1]), std::make_pair(100, 100 + 48));
  // Two inside features of one side: joined and moved 15 pixels right.
  ASSERT_NE(FindText(texts, "Stream/Wall"), nullptr);
  // The inside place of this side is 19 right and 12 down from the centre; with the shift the
  // label lands at 134, 112.
  EXPECT_EQ(Centre(*FindText(texts, "Stream/Wall")), std::make_pair(100 + 19 + 15, 100 + 12));
  // Breastworks win over stakes.
  ASSERT_NE(FindText(texts, "Breastworks"), nullptr);
  // Both lie on the Up-Left side, where only one of them is labelled.
  EXPECT_EQ(FindText(texts, "Stakes"), nullptr);

  // The rest of the input is kept, so the road's move from 52 to 54 comes from this switch alone.
  input.vertical = true;
  const PanelTexts vertical = HexsideLabels(input, 100, 100);
  EXPECT_EQ(Centre(*FindText(vertical, "Road")), std::make_pair(100, 100 - 48 + 2));
}

TEST(HexsideDiagram, CornersSurroundTheCentre) {
  const auto corners = HexsideDiagramCorners(50, 60);
  // Corners run clockwise from the upper left. Corner 0 is 17 left and 30 up from the centre;
  // corners 2 and 5 are the right and left points, level with the centre and 35 pixels from it.
  EXPECT_EQ(corners[0], (std::array<int, 2>{33, 30}));
  EXPECT_EQ(corners[2], (std::array<int, 2>{85, 60}));
  EXPECT_EQ(corners[5], (std::array<int, 2>{15, 60}));
}

// ---- Texts of boxes in small games ----

class UnitBoxTextsTest : public ::testing::Test {
protected:
  std::unique_ptr<Control> Build() {
    auto game = builder_.Build();
    return game;
  }
  // The position is looked up without a check, so the hex must hold a unit there. The tests place
  // one unit to a hex and use the default, 1.
  static UnitBoxView View(Control& game, HexCoor hex, int position = 1) {
    return UnitBoxView{game, hex, *game.unitStacks.At(hex.x, hex.y).At(position), 196, 96, 14};
  }

  GameBuilder builder_;
};

TEST_F(UnitBoxTextsTest, HiddenSideShowsRoundedSizesAndQuestionMarks) {
  // The two units differ only in their ground: the village conceals, so its 250 men show as XXX,
  // while those in the open show as 2XX.
  builder_.Terrain({4, 4}, TerrainType::Village).Unit(oob::kMilitia, {4, 4}, {.strength = 250});
  builder_.Unit(oob::kMilitia, {8, 2}, {.strength = 250});
  auto game = Build();
  // Units must be placed before the game is built, but control and fog can be changed on the
  // finished game. Side 1 is the militia's.
  game->SetAutomaticWithFow(1, true);
  const PanelTexts village = UnitBoxTexts(View(*game, {4, 4})).UnitLines();
  EXPECT_EQ(village[0].text, "XXX Men");
  EXPECT_EQ(village[1].text, "Strength ?");
  EXPECT_EQ(village[2].text, "Quality ?");
  EXPECT_EQ(village[3].text, "Movement ?");
  EXPECT_EQ(village[4].text, "Fatigue ?");
  EXPECT_EQ(UnitBoxTexts(View(*game, {8, 2})).UnitLines()[0].text, "2XX Men");
  const PanelTexts names = UnitBoxTexts(View(*game, {4, 4})).NameLines();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text, "Unknown");

  game->SetAutomaticWithFow(1, false);
  const PanelTexts open = UnitBoxTexts(View(*game, {8, 2})).UnitLines();
  EXPECT_EQ(open[0].text, "250 Men");
  EXPECT_EQ(open[0].colour, panel_colour::kHighlight);  // below full strength
  // The same unit now shows its exact count, and the percentage is that count's share of the
  // item's full strength.
  EXPECT_EQ(open[1].text, "Strength 41%");
  EXPECT_NE(UnitBoxTexts(View(*game, {8, 2})).NameLines()[0].text, "Unknown");
}

// A ship's strength is its hull and crew, not a number of vessels: the count beside "Ship"
// is the item's vessels, and the strength shows as its share.
TEST_F(UnitBoxTextsTest, ShipCountsItsVesselsNotItsStrength) {
  builder_.Terrain({5, 5}, TerrainType::Water).Unit(oob::kHeron, {5, 5}, {.strength = 120});
  auto game = Build();
  const PanelTexts open = UnitBoxTexts(View(*game, {5, 5})).UnitLines();
  EXPECT_EQ(open[0].text, "1 Ship");
  EXPECT_EQ(open[0].colour, panel_colour::kHighlight);  // 120 of 150
  // 120 / 150 = 0.8. The unit's strength feeds this line, while the first line counts vessels.
  EXPECT_EQ(open[1].text, "Strength 80%");
  EXPECT_EQ(open[2].text, "Quality E1");

  game->SetAutomaticWithFow(1, true);
  // The vessel count is not masked for a hidden side, unlike a count of men, where a single digit
  // would become X.
  EXPECT_EQ(UnitBoxTexts(View(*game, {5, 5})).UnitLines()[0].text, "1 Ship");
}

TEST_F(UnitBoxTextsTest, OnlyTheFirstFourStateLabelsShow) {
  builder_.Unit(oob::kSpearmen, {3, 3},
                {.state = kRouted | kCharging | kNoAmmo | kIsolated, .state2 = kInTower});
  auto game = Build();
  const PanelTexts labels = UnitBoxTexts(View(*game, {3, 3})).StateLabels();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].text, " ROUTED ");
  EXPECT_EQ(labels[0].colour, panel_colour::kRed);
  EXPECT_EQ(labels[1].text, " IN TOWER ");
  EXPECT_EQ(labels[2].text, " CHARGING ");
  EXPECT_EQ(labels[3].text, " NO AMMO ");
  EXPECT_EQ(labels[3].rect.top, 9);  // the fourth slot is the top one
}

TEST_F(UnitBoxTextsTest, ReplacementLeaderShowsItsFullRatingInBrackets) {
  builder_.Unit(oob::kVane, {2, 2}, {.strength = 3, .state = kReplacementLeader});
  builder_.Unit(oob::kVane, {5, 5});
  auto game = Build();
  const PanelTexts replacement = UnitBoxTexts(View(*game, {2, 2})).LeaderDetails();
  // The unit's strength of 3 gives D, counting up from G at 0. The letter in brackets is the
  // rating kept by the leader's item.
  EXPECT_EQ(replacement[1].text, "Rating D [F]");
  const PanelTexts own = UnitBoxTexts(View(*game, {5, 5})).LeaderDetails();
  // This leader was placed without a strength of its own, so the expected letter is read from the
  // item and the test does not depend on the roster's number.
  const int full = game->unitStacks.At(5, 5).At(1)->value.item->Strength();
  EXPECT_EQ(own[1].text, std::string("Rating ") + RatingLetter(full));
  EXPECT_EQ(own[0].text, "Command: Brigade");
}

TEST_F(UnitBoxTextsTest, HexFactsNameTheGroundAndItsHeight) {
  builder_.Terrain({2, 2}, TerrainType::Forest).Unit(oob::kSpearmen, {2, 2});
  auto game = Build();
  const PanelTexts facts = HexFactTexts(*game, {2, 2}, false);
  // Facts come in pairs, a name on the left and its value on the right, so names have even indexes
  // and six texts make three rows. Rows start at 12 and are 14 pixels apart, which puts the second
  // at 26.
  ASSERT_GE(facts.size(), 6u);
  EXPECT_EQ(facts[0].text, "Forest");
  EXPECT_EQ(facts[0].align, PanelAlign::kLeft);
  EXPECT_EQ(facts[1].align, PanelAlign::kRight);
  EXPECT_EQ(facts[2].text, "Elevation");
  EXPECT_EQ(facts[2].rect.top, 12 + 14);
  EXPECT_EQ(facts[4].text, "Ammo");
  game->SetAutomaticWithFow(0, true);
  game->spotted[1][2][2] = 1;  // the enemy has seen that the hex is held: a row of its own
  const PanelTexts hidden = HexFactTexts(*game, {2, 2}, true);
  ASSERT_GE(hidden.size(), 7u);
  // This row is a single text, so the pairs after it start at odd indexes: Elevation moves from 2
  // to 3 and the ammunition's value to 6. Rows are 13 pixels apart here, so the third is at 12 +
  // 26 = 38.
  EXPECT_EQ(hidden[0].text, "Spotted");
  EXPECT_EQ(hidden[3].text, "Elevation");
  EXPECT_EQ(hidden[3].rect.top, 12 + 2 * 13);
  EXPECT_EQ(hidden[6].text, "?") << "the computer's ammunition";
}

// One objective and the pair of texts expected for it. The array holds one value for each side;
// value_ is the text that should appear, not an input.
struct ObjectiveCase {
  int kind;
  bool variant;
  bool perTurn;
  int valueMode;
  std::array<int, 2> value;
  bool hideHolder;
  const char* label;  // "" when no fact shows
  const char* value_;
};

TEST_F(UnitBoxTextsTest, ObjectiveFactNamesItsKindAndValue) {
  builder_.Unit(oob::kSpearmen, {1, 1}).Unit(oob::kMilitia, {8, 8});
  auto game = Build();
  const int holder = game->orderOfBattle->FindByPath(oob::kSpearmen)->Nation();
  // A star marks values set per turn, taken from the lists 7 and 2 instead of the fixed pair,
  // hence 7/2. For captures a negative value means already taken and shows without its sign, while
  // brackets mark one still to be taken. With the holder hidden, the variant kinds vanish
  // altogether, but a plain exit keeps its name and shows a question mark.
  const ObjectiveCase cases[] = {
      {kPointObjective, false, false, kValueForBoth, {12, 12}, false, "Obj.", "12Pts"},
      {kPointObjective, false, false, kValuePerSide, {10, 3}, false, "Obj.", "10/3"},
      {kPointObjective, true, true, kValuePerSide, {0, 0}, false, "Hidden*", "7/2"},
      {kPointObjective, true, false, kValuePerSide, {10, 3}, true, "", ""},
      {kExitObjective, false, false, kValueForBoth, {4, 4}, false, "Exit", "4Pts"},
      {kExitObjective, true, false, kValueForBoth, {4, 4}, true, "", ""},
      {kExitObjective, false, false, kValueForBoth, {4, 4}, true, "Exit", "?"},
      {kCaptureObjective, false, false, kValueForBoth, {-6, -6}, false, "Captured", "6Pts"},
      {kCaptureObjective, false, false, kValueForBoth, {5, 5}, false, "Capture", "[5]Pts"},
      {kCaptureObjective, false, true, kValuePerSide, {0, 0}, false, "Capture*", "[7]Pts"},
      {kCaptureObjective, true, false, kValueForBoth, {5, 5}, false, "Cache", "[5]Pts"},
      {kCollateralObjective, false, false, kValueForBoth, {2, 2}, false, "Collateral", "2Pts"},
      {kCollateralObjective, true, false, kValueForBoth, {2, 2}, false, "Hiding", "2Pts"},
  };
  for (const ObjectiveCase& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " kind " + std::to_string(c.kind));
    // All cases reuse this one objective, so every field is set on each pass; one left out would
    // carry over from the case before.
    Objective& objective = game->objectives[4][4];
    objective.holder = holder;
    objective.kind = c.kind;
    objective.variant = c.variant;
    objective.perTurn = c.perTurn;
    objective.valueMode = c.valueMode;
    objective.value = c.value;
    objective.valuesByTurn = {std::vector<int>{7}, std::vector<int>{2}};
    game->SetAutomaticWithFow(0, c.hideHolder);
    const PanelTexts facts = HexFactTexts(*game, {4, 4}, false);
    if (*c.label == '\0') {
      // The hex is empty, so without an objective only the ground and elevation pairs remain.
      EXPECT_EQ(facts.size(), 4u) << JoinedTexts(facts);
      continue;
    }
    // Must stop the case on a wrong count, because entries 4 and 5 are read next.
    ASSERT_EQ(facts.size(), 6u) << JoinedTexts(facts);
    EXPECT_EQ(facts[4].text, c.label);
    EXPECT_EQ(facts[5].text, c.value_);
    EXPECT_EQ(facts[4].colour, panel_colour::kHighlight);
    EXPECT_EQ(facts[5].rect.top, 12 + 2 * 14);
  }
  // A holder of -1 means there is no objective: the fact goes although the last case's kind and
  // value are still set.
  game->objectives[4][4].holder = -1;
  EXPECT_EQ(HexFactTexts(*game, {4, 4}, false).size(), 4u);
}

TEST_F(UnitBoxTextsTest, HexsideCentreHidesAComputerSidesStack) {
  builder_.Unit(oob::kMilitia, {6, 6});
  auto game = Build();
  // The centre text is the last one in the list. The lambda builds the list again at each call, so
  // it sees the control settings of that moment.
  const auto centre = [&game] { return HexsideDiagramTexts(*game, {6, 6}, false, 60, 60).back().text; };
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(centre(), "? / ?");
  game->SetAutomaticWithFow(0, true);
  // Side 1 is still under the computer from the step above, so both sides are now, and the text
  // changes from question marks to N / A.
  EXPECT_EQ(centre(), "N / A");
  game->SetAutomaticWithFow(0, false);
  game->SetAutomaticWithFow(1, false);
  // Only with both sides switched back is the stack open to view; the exact figures are left
  // unchecked.
  EXPECT_EQ(centre().find('?'), std::string::npos);
}

}  // namespace
