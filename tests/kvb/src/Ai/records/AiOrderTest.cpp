/*
 * Exercises the record of one computer order: the octant from its area's centre to its
 * destination, its type and reason codes, and the text line that stores it in a battle. The line
 * tests share a small built game, whose order of battle turns item paths into items and back. They
 * write an order, sometimes swap one field of the text, read it again and compare both the outcome
 * and what the order then holds.
 */
#include "kvb/src/Ai/records/AiOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "tests/support/GameBuilder.h"

namespace {

// The expected messages below quote this size, so both must change together; x runs from 0 to 11,
// which makes 12 the first refused column.
constexpr int kMapWidth = 12;
constexpr int kMapHeight = 10;

TEST(AiOrderOctant, PointsFromTheFirstHexTowardTheSecond) {
  struct Case {
    HexCoor to;
    // The number is a sum: 4 when the sideways distance is at least the vertical one, 2 for south
    // (larger y), 1 for east (larger x); no difference counts as north or west. From (5, 5) to (9,
    // 6) the steps are 4 and 1, so 4 + 2 + 1 = 7; to (4, 9) they are 1 west and 4 south, so 2.
    int octant;
  } cases[] = {
      {{5, 5}, 4},  // no way at all: sideways, west and north
      {{6, 9}, 3}, {{9, 6}, 7}, {{5, 1}, 0}, {{4, 1}, 0}, {{6, 1}, 1}, {{4, 9}, 2},
      {{1, 4}, 4}, {{9, 4}, 5}, {{1, 6}, 6}, {{7, 7}, 7},  // equal distances count as sideways
  };
  for (const Case& c : cases) EXPECT_EQ(OctantTowards({5, 5}, c.to), c.octant) << c.to.x << "," << c.to.y;
}

TEST(AiOrderTypes, AttackAndDefendAreTheTwoTypesEachSide) {
  // Runs from one below the first type to one past the last, so numbers that are no type must
  // answer false to both questions.
  for (int type = -1; type <= kAiOrderTypeCount; ++type) {
    EXPECT_EQ(IsAttackOrderType(type), type == kAiAttack || type == kAiAttackExtreme) << type;
    EXPECT_EQ(IsDefendOrderType(type), type == kAiDefendExtreme || type == kAiDefend) << type;
  }
  EXPECT_STREQ(AiOrderTypeLogName(kAiDefend), "D-");
  EXPECT_STREQ(AiOrderTypeLogName(kAiRetreat), "RE");
  EXPECT_STREQ(AiOrderReasonName(kAiReasonNone), "UDF");
  EXPECT_STREQ(AiOrderReasonName(kAiReasonScript), "SCR");
  EXPECT_STREQ(AiOrderReasonName(kAiReasonReinforcement), "HOC");
  EXPECT_STREQ(AiOrderReasonName(kAiReasonGateBreakIn), "DGT");
  EXPECT_STREQ(AiOrderReasonName(kAiOrderReasonCount), "???");
}

TEST(AiOrderRecord, ABlankOrderHasNoOrderAndNoHexes) {
  const AiOrder order;
  EXPECT_EQ(order.organization, nullptr);
  EXPECT_EQ(order.type, kAiNoOrder);
  EXPECT_EQ(order.destination, kNoHex);
  EXPECT_TRUE(order.area.IsEmpty());
  EXPECT_EQ(order.leader.item, nullptr);
  EXPECT_EQ(order.leaderHex, kNoHex);
  EXPECT_EQ(order.AreaCentre(), kNoHex);
  EXPECT_EQ(order.planHex1, kNoHex);
  EXPECT_EQ(order.planHex2, kNoHex);
  EXPECT_EQ(order.direction, 0);
  EXPECT_EQ(order.flags, 0u);
  EXPECT_EQ(order.scriptValue, 0u);
  EXPECT_EQ(order.reason, 0);
}

TEST(AiOrderRecord, TheDirectionFollowsTheAreaCentreTowardTheDestination) {
  HexArea area;
  area.Extend(2, 3);
  area.Extend(5, 6);  // centre (3, 4)
  // The centre is rounded down: (2 + 5) / 2 = 3 and (3 + 6) / 2 = 4. From there to (3, 9) the way
  // is due south, which is octant 2.
  AiOrder order(nullptr, kAiAttack, {3, 9}, area, MapUnit(), {2, 3}, kAiOrderWeakened, 3);
  EXPECT_EQ(order.AreaCentre(), HexCoor(3, 4));
  EXPECT_EQ(order.direction, 2);
  // SetOrder works the direction out again from the unchanged area, here 6 east and 0 south, so 4
  // + 1 = 5. The flags are not among its arguments and stay as they were.
  order.SetOrder(kAiDefend, {9, 4}, kAiReasonScript, 5);
  EXPECT_EQ(order.direction, 5);
  EXPECT_EQ(order.type, kAiDefend);
  EXPECT_EQ(order.reason, kAiReasonScript);
  EXPECT_EQ(order.scriptValue, 5u);
  EXPECT_EQ(order.flags, kAiOrderWeakened);
}

class AiOrderLineTest : public ::testing::Test {
protected:
  Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  std::string Line(const AiOrder& order) const {
    std::ostringstream out;
    order.Write(out, *game->orderOfBattle);
    return out.str();
  }

  // The stream is local and gone on return, so tests that look at the stream after reading call
  // Read themselves.
  AiOrderRead ReadLine(const std::string& line, AiOrder& order, std::string& reason) const {
    std::istringstream in(line);
    return order.Read(in, *game->orderOfBattle, kCurrentBattleVersion, kMapWidth, kMapHeight, reason);
  }

  // A full order of the first company, led by Vane, with every field set.
  AiOrder FullOrder() const {
    HexArea area;
    area.Extend(2, 3);
    area.Extend(4, 5);
    MapUnit leader(ItemAt(oob::kVane));
    leader.fatigue = 120;
    leader.state |= kDisordered;
    AiOrder order(ItemAt(oob::kFirstCompany), kAiAttackExtreme, {9, 1}, area, leader, {3, 4},
                  kAiOrderWeakened | kAiOrderBreach, kAiReasonScript);
    // Neither value is what a blank order holds, so a read that yields the blank ones proves that
    // the line does not carry them.
    order.scriptValue = 7;
    order.planHex1 = {1, 1};
    return order;
  }

  // The line of the full order with one blank-separated field replaced.
  std::string FullLineWith(std::size_t field, const std::string& value) const {
    // Fields are split at blanks, so an empty replacement makes the field vanish when the line is
    // read; for the flags, the last field, the line simply ends early.
    std::istringstream words(Line(FullOrder()));
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? " " : "") + (i == field ? value : fields[i]);
    return line;
  }

  // Must stay declared before the game, which is built from it while the members are initialised
  // in order.
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
};

// Fields of the line: 0 path, 1 type, 2-3 destination, 4-7 area, 8-17 leader record,
// 18 direction, 19-20 leader hex, 21 flags.
constexpr std::size_t kTypeField = 1;
constexpr std::size_t kDestinationXField = 2;
constexpr std::size_t kDestinationYField = 3;
constexpr std::size_t kAreaMaxXField = 5;
constexpr std::size_t kLeaderPathField = 8;
constexpr std::size_t kDirectionField = 18;
constexpr std::size_t kLeaderHexXField = 19;
constexpr std::size_t kFlagsField = 21;

TEST_F(AiOrderLineTest, AnOrderReadsBackWithoutItsScriptValueFlankHexesAndReason) {
  const AiOrder written = FullOrder();
  const std::string line = Line(written);
  // The area is written as lowest x, highest x, lowest y, highest y, so its 2 and 4 come together
  // after the destination 9 1.
  EXPECT_EQ(line.substr(0, 12), "1 4 9 1 2 4 ");
  AiOrder read;
  std::string reason;
  ASSERT_EQ(ReadLine(line, read, reason), AiOrderRead::Read) << reason;
  EXPECT_EQ(read.organization, written.organization);
  EXPECT_EQ(read.leader.item, ItemAt(oob::kVane));
  EXPECT_EQ(Line(read), line);
  EXPECT_EQ(read.scriptValue, 0u);
  EXPECT_EQ(read.reason, 0);
  EXPECT_EQ(read.planHex1, kNoHex);
}

TEST_F(AiOrderLineTest, ABlankOrderAndOneWithoutLeaderReadBackAlike) {
  AiOrder withoutLeader = FullOrder();
  withoutLeader.leader = MapUnit();
  withoutLeader.leaderHex = kNoHex;
  // The second order has no hexes and an empty area, so the reader must accept the missing hex as
  // written, although it refuses (-1, 1) for lying off the map.
  for (const AiOrder& written : {withoutLeader, AiOrder(ItemAt(oob::kSpearmen), kAiNoOrder, kNoHex, HexArea(),
                                                         MapUnit(), kNoHex, 0, 0)}) {
    const std::string line = Line(written);
    AiOrder read;
    std::string reason;
    ASSERT_EQ(ReadLine(line, read, reason), AiOrderRead::Read) << line << ": " << reason;
    EXPECT_EQ(read.leader.item, nullptr);
    EXPECT_EQ(Line(read), line);
  }
}

// An order whose organisation is not in the order of battle is written with the path "0";
// read back, it names no item, and the reader says so for the caller to drop it.
TEST_F(AiOrderLineTest, AnOrderOfNoItemIsReadWholeAndReportedForDropping) {
  AiOrder gone = FullOrder();
  gone.organization = nullptr;
  const std::string line = Line(gone);
  EXPECT_EQ(line.substr(0, 2), "0 ");
  for (const std::string& path : {std::string("0"), std::string("9.9"), std::string("x")}) {
    // Dropping one character removes the path "0" and keeps the blank after it. The 77 marks where
    // the next reading must begin, so that dropping one order does not upset what follows it.
    std::istringstream in(path + line.substr(1) + " 77");
    AiOrder read;
    std::string reason;
    EXPECT_EQ(read.Read(in, *game->orderOfBattle, kCurrentBattleVersion, kMapWidth, kMapHeight, reason),
              AiOrderRead::NoOrganization)
        << path;
    EXPECT_EQ(reason, "ID " + path + " names no item of the order of battle");
    EXPECT_EQ(read.organization, nullptr);
    int next = 0;
    EXPECT_TRUE(in >> next) << "the whole line is read";
    EXPECT_EQ(next, 77);
  }
}

// Battle text comes from other players: a line with a wrong field is refused with its
// reason, the stream fails and the order keeps what it held.
TEST_F(AiOrderLineTest, AWrongFieldRefusesTheLineAndLeavesTheOrder) {
  struct Case {
    std::string line;
    const char* reason;
  } cases[] = {
      {FullLineWith(kTypeField, "6"), "the order's type \"6\" is outside 0 to 5"},
      {FullLineWith(kTypeField, "-1"), "the order's type \"-1\" is outside 0 to 5"},
      {FullLineWith(kTypeField, "attack"), "the order's type \"attack\" is not a whole number from 0 to 5"},
      {FullLineWith(kTypeField, "3x"), "the order's type \"3x\" is not a whole number"},
      {FullLineWith(kDestinationXField, "12"), "the order's destination (12, 1) is not a hex of the 12 x 10 map"},
      {FullLineWith(kDestinationXField, "-1"), "the order's destination (-1, 1) is not a hex of the 12 x 10 map"},
      {FullLineWith(kDestinationYField, "99999999999"), "the order's destination needs two whole numbers"},
      {FullLineWith(kAreaMaxXField, "1"),
       "the order's area is wrong: the area 2 1 3 5 is not a rectangle on the 12 x 10 map"},
      {FullLineWith(kLeaderPathField, "1.77"),
       "the order's leader record is wrong: ID 1.77 names no item of the order of battle"},
      {FullLineWith(kLeaderPathField, "1"),
       "the order's leader record is wrong: ID 1 is an Organization and cannot be placed on the map"},
      {FullLineWith(kDirectionField, "8"), "the order's direction \"8\" is outside 0 to 7"},
      {FullLineWith(kLeaderHexXField, "40"), "the order's leader hex (40, 4) is not a hex of the 12 x 10 map"},
      {FullLineWith(kFlagsField, "8"), "the order's flags 8 hold bits other than 7"},
      {FullLineWith(kFlagsField, "-1"), "the order's flags are not a whole number"},
      {FullLineWith(kFlagsField, ""), "the order's flags are missing"},
      {FullLineWith(0, std::string(300, '1')), "the order's item path \"1111"},
      {"", "the order has no item path"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.line);
    AiOrder read;
    // The line does not carry this value: were the order reset to blank before the fields are
    // checked, it would become 0.
    read.scriptValue = 4;
    std::string reason;
    EXPECT_EQ(read.Read(in, *game->orderOfBattle, kCurrentBattleVersion, kMapWidth, kMapHeight, reason),
              AiOrderRead::Refused)
        << c.line;
    // Only the start is compared, because an expected text may stop short, as it does for the
    // 300-digit path.
    EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << c.line;
    EXPECT_TRUE(in.fail()) << c.line;
    EXPECT_EQ(read.organization, nullptr);
    // In the flags cases all the earlier fields are valid, so Read must not leave them in the
    // order when the last one fails.
    EXPECT_EQ(read.type, kAiNoOrder);
    EXPECT_EQ(read.leader.item, nullptr);
    EXPECT_EQ(read.scriptValue, 4u);
  }
}

}  // namespace
