// The decisions of a phase's end and of a scenario's end that need no display: the phase
// box's cell, what the end of a phase saves and under which names, and the victory screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/kvb/phase/PhaseBoxLayout.h"
#include "kvb/kvb/phase/PhaseEndSave.h"
#include "kvb/kvb/phase/ScenarioEnd.h"

namespace {

// With kPhases set, phase p is drawn from column p + 1. With kSeparateMelee alone, phase 0 uses
// column 0, the whole-turn column, and phase 3 uses column 4.
constexpr OptionalRules kPhases{OptionalRule::ManualDefensiveFire};
constexpr OptionalRules kSeparateMelee{OptionalRule::OptionalMeleeResolution};
constexpr OptionalRules kBoth{OptionalRule::ManualDefensiveFire, OptionalRule::OptionalMeleeResolution};

// The row is the side whose player turn it is. That equals the acting side except in phase 1,
// where the opponent acts: side 1 in phase 1 gives row 0, and side 0 gives row 1. Phase 9 would
// lead to column 10, so the column is held at 4.
TEST(PhaseBoxLayoutTest, TheCellFollowsTheTurnModeAndWhosePlayerTurnItIs) {
  struct Case {
    OptionalRules rules;
    int phase;
    int side;
    int column;
    int row;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 0},                 // a whole turn
      {{}, 0, 1, 0, 1},
      {kSeparateMelee, 0, 0, 0, 0},     // the turn, then its melee phase
      {kSeparateMelee, 3, 1, 4, 1},
      {kPhases, 0, 0, 1, 0},            // separate phases
      {kPhases, 1, 1, 2, 0},            // Side B fires defensively in Side A's player turn
      {kPhases, 1, 0, 2, 1},
      {kPhases, 2, 0, 3, 0},
      {kPhases, 3, 1, 4, 1},
      {kBoth, 2, 1, 3, 1},
      {kPhases, 9, 0, 4, 0},            // a damaged phase number stays on the sheet
  };
  for (const Case& c : cases) {
    const PhaseBoxCell cell = PhaseBoxCellOf(c.phase, c.side, c.rules);
    EXPECT_EQ(cell.column, c.column) << "rules " << c.rules.Word() << ", phase " << c.phase << ", side " << c.side;
    EXPECT_EQ(cell.row, c.row) << "rules " << c.rules.Word() << ", phase " << c.phase << ", side " << c.side;
  }
  // Column 4, row 1 is the far corner of the sheet, so a box that fits here fits in the lower
  // cells too. Cells lie 266 by 137 pixels apart with an offset of one pixel, which puts this one
  // at 1065, 138.
  const PhaseBoxCell last{4, 1};
  EXPECT_EQ(last.SourceX(), 4 * 266 + 1);
  EXPECT_EQ(last.SourceY(), 137 + 1);
  EXPECT_LE(last.SourceX() + kPhaseBoxWidth, kPhaseBoxSheetWidth);
  EXPECT_LE(last.SourceY() + kPhaseBoxHeight, kPhaseBoxSheetHeight);
}

TEST(PhaseEndSaveTest, TheSaveFollowsControlModeAndReplay) {
  struct Case {
    const char* what;
    PhaseEndSaveInput input;
    PhaseEndSave save;
  };
  // Each case starts from the default input with autoSave on and changes only the fields it is
  // about. The player's side case changes nothing, so it also pins the defaults: altering one in
  // PhaseEndSaveInput can shift the expectations here.
  const auto with = [](auto change) {
    PhaseEndSaveInput input;
    input.autoSave = true;
    change(input);
    return input;
  };
  // Per-turn files need both automaticSide and continuousMode, and clearing noSpecialMode takes
  // them away again. A replay saves nothing, whether or not continuousMode is set.
  const Case cases[] = {
      {"player's side", with([](auto&) {}), PhaseEndSave::BattleFile},
      {"auto save off", with([](auto& i) { i.autoSave = false; }), PhaseEndSave::None},
      {"network caller", with([](auto& i) { i.networkCaller = true; i.noSpecialMode = false; }), PhaseEndSave::None},
      {"computer's side", with([](auto& i) { i.automaticSide = true; }), PhaseEndSave::None},
      {"computer's side, continuous",
       with([](auto& i) { i.automaticSide = true; i.continuousMode = true; }), PhaseEndSave::PerTurnFiles},
      {"computer's side, continuous, remote play",
       with([](auto& i) { i.automaticSide = true; i.continuousMode = true; i.noSpecialMode = false; }),
       PhaseEndSave::None},
      {"replay", with([](auto& i) { i.replaying = true; }), PhaseEndSave::None},
      {"replay, continuous", with([](auto& i) { i.replaying = true; i.continuousMode = true; }), PhaseEndSave::None},
      {"e-mail, no save", with([](auto& i) { i.saveDisabled = true; i.noSpecialMode = false; }), PhaseEndSave::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoosePhaseEndSave(c.input), c.save) << c.what;
}

// The turn is padded to at least three digits but never cut: 3 becomes T003 and 1234 becomes
// T1234.
TEST(PhaseEndSaveTest, PerTurnNamesCarryScenarioSidePhaseAndATurnOfThreeDigits) {
  const PerTurnFileNames names = PerTurnFileNamesFor("Tarrow Ford", "Side A", "Movement Phase", 3);
  EXPECT_EQ(names.battle, "Tarrow Ford-Side A-Movement Phase-T003.btl");
  EXPECT_EQ(names.aiLog, "Tarrow Ford-Side A-Movement Phase-T003-AI.log");
  EXPECT_EQ(PerTurnFileNamesFor("S", "B", "P", 1234).battle, "S-B-P-T1234.btl");
}

TEST(PhaseEndSaveTest, NamesFromFilesAndPeersBecomePlainNamesInTheirFolder) {
  struct Case {
    const char* scenario;
    const char* side;
    const char* expected;
  };
  // Each unsuitable character turns into one space and is not dropped. In "Ford: Dawn?" the colon
  // joins the space after it, giving two spaces, and the question mark leaves one before the dash.
  // Dots stay, because without slashes "../../x" is only part of a single name.
  const Case cases[] = {
      {"Ford: Dawn?", "Side A", "Ford  Dawn -Side A-Melee Phase-T001.btl"},
      {"Tarrow Ford", "../../x", "Tarrow Ford-.. .. x-Melee Phase-T001.btl"},
      {"/etc/passwd", "C:\\Temp\\y", " etc passwd-C  Temp y-Melee Phase-T001.btl"},
      {"a\"b<c>d|e", "line\nbreak\x01", "a b c d e-line break -Melee Phase-T001.btl"},
  };
  for (const Case& c : cases) {
    const std::string name = PerTurnFileNamesFor(c.scenario, c.side, "Melee Phase", 1).battle;
    EXPECT_EQ(name, c.expected);
    // The name stays a plain name of the folder.
    const GameFilePath file = GameFile("Saves", name);
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(file.path, "Saves/" + name);
  }
}

TEST(PhaseEndSaveTest, AnOverlongNameKeepsItsEnding) {
  const std::string huge(5000, 'w');
  const PerTurnFileNames names = PerTurnFileNamesFor(huge, huge, huge, 7);
  // The limit applies to each of the three text parts, not to the finished name, so the turn and
  // the extension survive. The remainder is three dashes, T007 and .btl, 11 characters in all.
  EXPECT_EQ(names.battle.size(), 3 * kMaxNamePartLength + std::string("---T007.btl").size());
  EXPECT_TRUE(names.battle.ends_with("-T007.btl"));
  EXPECT_TRUE(names.aiLog.ends_with("-T007-AI.log"));
  // Even with the largest turn, both names can be created on the disk.
  for (const std::string& name : {PerTurnFileNamesFor(huge, huge, huge, INT_MAX).battle,
                                  PerTurnFileNamesFor(huge, huge, huge, INT_MAX).aiLog}) {
    // 255 is the usual limit for a file name. The longest ending is the AI log's: three dashes, T,
    // ten digits and "-AI.log" make 21 characters, which leaves 234 for three parts.
    // kMaxNamePartLength can therefore be at most 78.
    EXPECT_LE(name.size(), 255u) << name.size();
  }
}

TEST(ScenarioEndTest, TheMessageTellsTheTimeLimitFromAnEarlierEnd) {
  EXPECT_STREQ(ScenarioEndMessage(12, 12), "Time limit of scenario reached");
  EXPECT_STREQ(ScenarioEndMessage(5, 12), "Conclusion of scenario reached");
}

// The first side's level decides the picture, the sound and Side A's level.
TEST(ScenarioEndTest, VictoryLevelTable) {
  struct Case {
    int firstSide;
    VictoryLevel level;
    const char* picture;
    int sideALevel;
  };
  // The outcome's level belongs to the first side and counts from 0, major defeat, to 4, major
  // victory. If side 1 is first, Side A's level is 4 minus it: a major defeat of side 1 gives 4
  // and "avictory". Levels above 2 show "avictory", those below 2 "bvictory", and 2 the draw.
  const Case cases[] = {
      {0, VictoryLevel::MajorDefeat, "bvictory", 0},  {0, VictoryLevel::MinorDefeat, "bvictory", 1},
      {0, VictoryLevel::Draw, "draw", 2},             {0, VictoryLevel::MinorVictory, "avictory", 3},
      {0, VictoryLevel::MajorVictory, "avictory", 4}, {1, VictoryLevel::MajorDefeat, "avictory", 4},
      {1, VictoryLevel::MinorDefeat, "avictory", 3},  {1, VictoryLevel::Draw, "draw", 2},
      {1, VictoryLevel::MinorVictory, "bvictory", 1}, {1, VictoryLevel::MajorVictory, "bvictory", 0},
  };
  for (const Case& c : cases) {
    VictoryOutcome outcome;
    outcome.side = c.firstSide;
    outcome.level = c.level;
    // The flag selects the picture format, .png when true and .bmp when false; the sound is a .wav
    // with the same base name.
    const VictoryScreenChoice choice = ChooseVictoryScreen(outcome, true);
    const std::string what = "first side " + std::to_string(c.firstSide) + ", " + VictoryLevelName(c.level);
    EXPECT_EQ(choice.picture, std::string(c.picture) + ".png") << what;
    EXPECT_EQ(choice.sound, std::string(c.picture) + ".wav") << what;
    EXPECT_EQ(choice.sideALevel, c.sideALevel) << what;
  }
}

// Totals at a threshold count to that threshold's level, never to a draw.
TEST(ScenarioEndTest, TotalsAtTheThresholdsChooseTheirLevels) {
  const std::array<int, 4> thresholds{-20, -5, 5, 20};
  struct Case {
    int total;
    const char* picture;
    int sideALevel;
  };
  // Negative thresholds include the totals below them and positive ones the totals above: -20 is
  // still a major defeat, -19 a minor one, and 5 already a minor victory. Only -4 to 4 is a draw.
  const Case cases[] = {{-21, "bvictory", 0}, {-20, "bvictory", 0}, {-19, "bvictory", 1}, {-5, "bvictory", 1},
                        {-4, "draw", 2},      {4, "draw", 2},         {5, "avictory", 3},  {19, "avictory", 3},
                        {20, "avictory", 4},  {99, "avictory", 4}};
  for (const Case& c : cases) {
    // The side keeps its default here. The expected levels are the first side's own, not mirrored,
    // so they hold only while that default is 0.
    VictoryOutcome outcome;
    outcome.level = VictoryLevelOf(c.total, thresholds);
    const VictoryScreenChoice choice = ChooseVictoryScreen(outcome, false);
    EXPECT_EQ(choice.picture, std::string(c.picture) + ".bmp") << "total " << c.total;
    EXPECT_EQ(choice.sideALevel, c.sideALevel) << "total " << c.total;
  }
}

// An empty outcome gets the middle level, 2, the same screen as a real draw.
TEST(ScenarioEndTest, WithoutAFirstSideTheScreenShowsADraw) {
  const VictoryScreenChoice choice = ChooseVictoryScreen(std::nullopt, true);
  EXPECT_EQ(choice.picture, "draw.png");
  EXPECT_EQ(choice.sideALevel, 2);
}

}  // namespace
