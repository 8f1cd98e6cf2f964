#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"

namespace {

using ::testing::HasSubstr;

class ParameterFileTest : public DemoScenarioTest {
protected:
  std::string Written() const {
    std::ostringstream out;
    game->WriteBattle(out);
    return out.str();
  }

  // Opens the playable scenario with its parameter file renamed.
  bool OpenNaming(const std::string& parameterFile) {
    std::string text = ScenarioText("Veldmark.scn");
    text.replace(text.find("FieldBattle.pdt"), 15, parameterFile);
    std::istringstream in(text);
    CharString report;
    PhaseReportLists lists;
    return game->OpenScenario(in, report, lists);
  }
};

// A parameter file that is missing, or that is not a parameter file, is named in the
// message, and the game that was open goes on as it was, parameters included.
TEST_F(ParameterFileTest, AMissingOrUnreadableFileIsNamedAndTheGameStaysAsItWas) {
  ASSERT_TRUE(Open(*game, "Veldmark.scn"));
  const std::string before = Written();
  const PdtTable parameters = *game->GetPdtTable();
  struct Case {
    const char* file;
    const char* failure;
  };
  for (const Case& c : {Case{"Missing.pdt", "PDT open file error: "}, Case{"Weapons.dat", "PDT read error: "}}) {
    const std::size_t shown = messages.Messages().size();
    EXPECT_FALSE(OpenNaming(c.file)) << c.file;
    // One reason, for the caller to show: no box of its own.
    EXPECT_EQ(messages.Messages().size(), shown) << c.file;
    EXPECT_THAT(game->readErrorText.str(), HasSubstr(c.failure));
    EXPECT_THAT(game->readErrorText.str(), HasSubstr(c.file));
    EXPECT_EQ(Written(), before) << c.file;
    EXPECT_TRUE(*game->GetPdtTable() == parameters) << c.file;
  }
}

// A scenario that names no parameter file plays with the default table and no message.
TEST_F(ParameterFileTest, WithoutAParameterFileTheDefaultsStay) {
  PdtTable defaults;
  defaults.Reset(Nations().NationCount());
  ASSERT_TRUE(Open(*game, "Veldmark.scn"));
  ASSERT_FALSE(*game->GetPdtTable() == defaults) << "the demo's own file sets other values";
  const std::size_t shown = messages.Messages().size();
  ASSERT_TRUE(OpenNaming(""));
  EXPECT_EQ(messages.Messages().size(), shown);
  EXPECT_TRUE(*game->GetPdtTable() == defaults);
}

}  // namespace
