/*
 * Checks the command table through its lookups: each listed id finds its own entry, two unlisted
 * ids find none, and the label of command 317 changes with the engine variant.
 */
#include "kvb/src/rules/UnitCommands.h"

#include <gtest/gtest.h>

#include <set>

#include "kvb/src/Units/tables/EngineVariant.h"

namespace {

TEST(UnitCommandsTest, EveryMenuIdNamesOneCommand) {
  std::set<int> ids;
  for (const UnitCommand& command : kUnitCommands) {
    EXPECT_TRUE(ids.insert(command.id).second) << command.id;
    // Comparing addresses shows that the lookup gives the table's own entry, not a copy.
    EXPECT_EQ(FindUnitCommand(command.id), &command);
  }
  EXPECT_EQ(FindUnitCommand(314), nullptr);
  EXPECT_EQ(FindUnitCommand(0), nullptr);
  EXPECT_STREQ(FindUnitCommand(309)->label, "Change Extended Line");
}

TEST(UnitCommandsTest, EngineersAreSappersOnlyInTheFirstEngineVariant) {
  EXPECT_EQ(UnitCommandLabel(*FindUnitCommand(317), kSiegeEngineVariant).str(), "Change Sapper");
  EXPECT_EQ(UnitCommandLabel(*FindUnitCommand(317), 2).str(), "Change Pioneer");
  EXPECT_EQ(UnitCommandLabel(*FindUnitCommand(305), 2).str(), "About Face");
}

}  // namespace
