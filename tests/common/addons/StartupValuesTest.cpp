/*
 * Pins down the values that global settings, switches, texts and options have at program start,
 * before a title is loaded. The tests read process-wide objects and restore nothing, so they hold
 * only while nothing earlier in the same process has changed those objects. Tables of expected
 * values cover the switches for each engine variant and the name and default of each program
 * option.
 */
#include "common/addons/StartupValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/addons/GameOptions.h"
#include "common/addons/OptionValues.h"
#include "common/addons/OptionalRuleTexts.h"
#include "common/addons/ProgramOptions.h"
#include "common/addons/RandomMTW.h"
#include "common/addons/RandomSC.h"

namespace {

TEST(StartupValuesTest, BeforeATitleIsKnownTheSidesAreAAndBAndArcherStakesAreOn) {
  EXPECT_EQ(sideNames[0], "Side A");
  EXPECT_EQ(sideNames[1], "Side B");
  // These three switches equal what TitleSwitchesForEngineVariant gives for variants 0 and 1.
  EXPECT_TRUE(titleSwitches.hasArcherStakes);
  EXPECT_FALSE(titleSwitches.detachedMeleeInfantryOnly);
  EXPECT_FALSE(titleSwitches.hasRail);
  EXPECT_EQ(rememberedToolBarType, 4);
  EXPECT_EQ(companyKey, "");
  EXPECT_EQ(engineManual, "");
  EXPECT_EQ(mapDecodingText, "");
  // A seed taken from the clock is a multiple of 65536. Drawing from globalRandomSC moves its
  // seed, so this also expects that nothing has been drawn yet.
  EXPECT_EQ(globalRandomSC.seed % 65536, 0u);
  EXPECT_EQ(globalRandomMTW.seed % 65536, 0u);
}

TEST(StartupValuesTest, FolderNames) {
  EXPECT_EQ(dataFolder, "Data");
  EXPECT_EQ(infoFolder, "Info");
  EXPECT_EQ(manualsFolder, "Manuals");
  EXPECT_EQ(mapArtFolder, "Map");
  EXPECT_EQ(mapsFolder, "Maps");
  EXPECT_EQ(oobsFolder, "OOBs");
  EXPECT_EQ(savesFolder, "Saves");
  EXPECT_EQ(scenariosFolder, "Scenarios");
  EXPECT_EQ(screensFolder, "Screens");
}

TEST(StartupValuesTest, TitleSwitchesFollowTheEngineVariant) {
  struct Case {
    int variant;
    bool detachedMelee;
    bool archerStakes;
    bool rail;
  };
  // Variants 2 to 4 share the melee rule, but only 2 and 4 have rail. A number outside the known
  // ones, such as -1, turns all three switches off instead of failing.
  for (const Case& c : {Case{0, false, true, false}, Case{1, false, true, false}, Case{2, true, false, true},
                        Case{3, true, false, false}, Case{4, true, false, true}, Case{5, false, false, false},
                        Case{7, false, false, false}, Case{8, false, false, false}, Case{-1, false, false, false}}) {
    const TitleSwitches switches = TitleSwitchesForEngineVariant(c.variant);
    EXPECT_EQ(switches.detachedMeleeInfantryOnly, c.detachedMelee) << c.variant;
    EXPECT_EQ(switches.hasArcherStakes, c.archerStakes) << c.variant;
    EXPECT_EQ(switches.hasRail, c.rail) << c.variant;
  }
}

TEST(StartupValuesTest, TheOptionalRulesHelpCoversBits2To0x8000000) {
  // One entry for each single bit from 0x2 (bit 1) to 0x8000000 (bit 27) makes 27; the two lines
  // below check that the neighbours on both sides are absent.
  EXPECT_EQ(optionalRulesHelp.size(), 27u);
  EXPECT_EQ(optionalRulesHelp.count(0x1), 0u);
  EXPECT_EQ(optionalRulesHelp.count(0x10000000), 0u);
  // Text numbers do not rise in step with the bits: bit 22 has 1722, bit 23 has 1724 and bit 25
  // has 1723. They must be looked up in the map and cannot be computed from the bit.
  EXPECT_EQ(optionalRulesHelp.at(0x400000), 1722);
  EXPECT_EQ(optionalRulesHelp.at(0x800000), 1724);
  EXPECT_EQ(optionalRulesHelp.at(0x2000000), 1723);
  // Each number in the map must have a text, so an entry added without one fails here.
  for (const auto& [bit, text] : optionalRulesHelp) {
    EXPECT_NE(OptionalRuleText(text), nullptr) << text;
  }
  // 1700 and 1728 have no text, and the lookup answers with null, which a caller has to check
  // before using the result as a string.
  EXPECT_EQ(OptionalRuleText(1700), nullptr);
  EXPECT_EQ(OptionalRuleText(1728), nullptr);
  EXPECT_STREQ(OptionalRuleText(1726),
               "Select this option to have visible hex shading be displayed only from hexes occupied by friendly "
               "forces.");
  // Texts are Windows-1252: the dash of "self-limiting - that is" is byte 0x97; paragraphs end in CR LF.
  EXPECT_NE(std::strstr(OptionalRuleText(1702), "self-limiting \x97 that is"), nullptr);
  EXPECT_NE(std::strstr(OptionalRuleText(1702), "situation.\r\n\r\nWhen Rout Limiting"), nullptr);
  EXPECT_NE(std::strstr(OptionalRuleText(1707), "as \"double flank elbow courage.\""), nullptr);
}

TEST(StartupValuesTest, TheOptionsStoreExistsAndIsTheOnlyOne) {
  ASSERT_NE(GameOptions::Instance, nullptr);
  // The inner handler checks the message and throws again, since EXPECT_THROW sees only the type
  // and would fail if the exception ended here.
  EXPECT_THROW(
      {
        try {
          GameOptions::GameOptionsImpl second;
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "GameOptions is a singleton class");
          throw;
        }
      },
      std::runtime_error);
  // The rejected second object must not have cleared or replaced the pointer to the first.
  EXPECT_NE(GameOptions::Instance, nullptr);
}

TEST(StartupValuesTest, TheProgramOptionsCarryTheirNamesAndDefaults) {
  GameOptions::ProgramOptions& o = GameOptions::programOptions;
  struct Case {
    // Options of different types are reached through their common base, which gives each value as
    // a 32-bit integer; switches therefore appear as 0 or 1.
    const GameOptions::SerializedOptionBase* option;
    const char* name;
    std::int32_t value;
  };
  // Names follow no single pattern and cannot be derived from the members: altOutline is
  // "altoutline", but altLabels is "alt_labels" and autoScroll is just "auto".
  const std::vector<Case> cases = {
      {&o.intro, "intro", 1},          {&o.prompt, "prompt", 1},           {&o.beep, "beep", 1},
      {&o.blink, "blink", 1},          {&o.smooth, "smooth", 0},           {&o.toolBarType, "toolbartype", 4},
      {&o.toolBarCategory, "toolbarcategory", 0}, {&o.cursorSize, "cursorsize", 1}, {&o.sound, "sound", 1},
      {&o.music, "music", 1},          {&o.back, "back", 1},               {&o.volumeGlobal, "volume_global", 100},
      {&o.volumeFx, "volume_fx", 100}, {&o.volumeBg, "volume_bg", 100},    {&o.volumeMx, "volume_mx", 40},
      {&o.outlines, "outlines", 1},    {&o.slopes, "slopes", 1},           {&o.contours, "contours", 0},
      {&o.save, "save", 1},            {&o.initial, "initial", 1},         {&o.last, "last", 0},
      {&o.autoScroll, "auto", 1},      {&o.encrypt, "encrypt", 0},         {&o.info, "info", 0},
      {&o.ask, "ask", 0},              {&o.bases, "bases", 1},             {&o.flags, "flags", 1},
      {&o.leaders, "leaders", 1},      {&o.carnage, "carnage", 1},         {&o.units, "units", 0},
      {&o.contoursColor, "contourscolor", 0}, {&o.contoursWidth, "contourswidth", 1},
      {&o.altOutline, "altoutline", 0}, {&o.highlight, "highlight", 0},    {&o.labels, "labels", 1},
      {&o.altLabels, "alt_labels", 0}, {&o.nightShading, "nightshading", 1}, {&o.noSave, "nosave", 0},
      {&o.onMap, "onmap", 1},          {&o.colors, "colors", 0},           {&o.wheel, "wheel", 1},
      {&o.dragPath, "drag_path", 0},   {&o.rules, "rules", kDefaultRulesOptionValue},    {&o.started, "started", 0},
  };
  // This and the size check tie the table to the code: an option added to ProgramOptions without a
  // row here changes the size of the struct and fails. The size check relies on each option taking
  // as much room as a TypedOption<bool>.
  ASSERT_EQ(cases.size(), GameOptions::GameOptionsImpl::Capacity);
  ASSERT_EQ(sizeof(GameOptions::ProgramOptions), cases.size() * sizeof(GameOptions::TypedOption<bool>));
  for (const Case& c : cases) {
    EXPECT_STREQ(c.option->Name(), c.name);
    // Current value and default agree because no stored settings have been applied yet.
    EXPECT_EQ(c.option->StoredValue(), c.value) << c.name;
    EXPECT_EQ(c.option->DefaultStoredValue(), c.value) << c.name;
  }
}

}  // namespace
