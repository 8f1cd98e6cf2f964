/*
 * Puts one title's engine variant, game id and nations into the program's globals around a test,
 * and turns order-of-battle items into text. SetUp saves the two engine values before it
 * overwrites them, and TearDown writes them back and empties the nation table, so a test may
 * change the values in between. ReadText and WrittenText pass strings through the tree's stream
 * reader and writer. DescribeTree walks the top-level items and lets DescribeInto go down into
 * organisations.
 */
#include "tests/kvb/src/Units/oob/OobTestSupport.h"

#include <sstream>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The depth is the number of leading spaces, so a unit in a top-level brigade is indented by one.
void DescribeInto(std::ostringstream& out, const Item& item, int depth) {
  out << std::string(depth, ' ') << Describe(item) << '\n';
  // The cast below holds for organisations alone, so other kinds must return here.
  if (!IsOrganization(item.Kind())) return;
  const auto& children = static_cast<const CompoundItem&>(item).Children();
  for (Item* child : children) DescribeInto(out, *child, depth + 1);
}

}  // namespace

void FerrowenTitleTest::SetUp() {
  savedVariant_ = engineVariant;
  savedGameId_ = gameId;
  const TitleRow& title = TitleRowOf(kFerrowenGameId);
  UseTitleValues(title.engineVariant, kFerrowenGameId);
  NationTable& nations = Nations();
  // Nations are found by position, so leftovers would shift the indices that FerrowenNation counts
  // on.
  nations.Clear();
  for (const TitleNation& nation : title.nations) nations.AddNation(nation.side, nation.name);
}

void FerrowenTitleTest::TearDown() {
  UseTitleValues(savedVariant_, savedGameId_);
  Nations().Clear();
}

void FerrowenTitleTest::UseTitleValues(int variant, int game) {
  engineVariant = variant;
  gameId = game;
}

bool FerrowenTitleTest::ReadText(const std::string& text) {
  std::istringstream in(text);
  error = "";
  return oob.Read(in, error);
}

std::string FerrowenTitleTest::WrittenText() const {
  std::ostringstream out;
  oob.Write(out);
  return out.str();
}

std::filesystem::path OobDataFile(const std::string& name) {
  return std::filesystem::path(FWN_SOURCE_HOME) / "OOBs" / name;
}

std::filesystem::path DataFolder() {
  return std::filesystem::path(FWN_SOURCE_HOME) / "Data";
}

std::string Describe(const Item& item) {
  std::ostringstream out;
  out << "kind " << static_cast<int>(item.Kind()) << " nation " << item.Nation() << " \"" << item.Name() << "\" picture "
      << item.Picture() << " icon " << item.IconIndex() << " strength " << item.Strength() << " ships "
      << item.ShipCount() << " rating " << item.Rating() << " weapon " << item.WeaponId() << " arm " << item.Arm()
      << " move " << item.MovementAllowance() << " armour " << item.Armor() << " melee " << item.MeleeValue()
      << " vp " << item.VictoryPoints() << " abilities";
  // Lowest bit first: a mask of 4 | 16 prints as 00101000.
  for (unsigned bit = 1; bit <= 128; bit <<= 1) out << (item.HasAbility(bit) ? '1' : '0');
  out << " flags";
  for (bool flag : {item.IsCivilian(), item.IsLight(), item.IsIrregular(), item.IsEngineer(), item.IsDragoon(),
                    item.IsGuard(), item.IsTwoRankLine(), item.IsFourRankLine(), item.HasRatingBonus(),
                    item.IsSkirmisher(), item.IsEmplaced(), item.CanOpenOrder(), item.IsGun(), item.IsShip(),
                    item.IsFighting(), item.HasLeader()}) {
    out << (flag ? '1' : '0');
  }
  return out.str();
}

std::string DescribeTree(const OrderOfBattle& oob) {
  std::ostringstream out;
  for (Item* item : oob.Items()) DescribeInto(out, *item, 0);
  return out.str();
}
