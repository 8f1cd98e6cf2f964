/*
 * Flattens the order of battle into rows that name their parent by row number, and chooses the
 * image cells. The root comes first, then the nation nodes, then each top-level item with its
 * subtree, depth first. RowBuilder applies the filter at every level.
 */
#include "kvb/kvb/organisation/OrgTreeRows.h"

#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

class RowBuilder {
public:
  RowBuilder(const NationTable& nations, const OrgTreeFilter& filter) : nations_(nations), filter_(filter) {}

  bool IsListed(const Item& item) const {
    if (!IsOrganization(item.Kind())) return false;
    const int side = nations_.NationSide(item.Nation());
    // A side outside the filter's two entries cannot be excluded, so its organisations are listed.
    return side < 0 || side >= static_cast<int>(filter_.excludedSides.size()) || !filter_.excludedSides[side];
  }

  // The returned row number is what children use as their parent.
  int Add(OrgTreeRow row) {
    rows_.push_back(std::move(row));
    return static_cast<int>(rows_.size()) - 1;
  }

  void AddSubtree(const Item& item, int parent) {
    // Leaving before the children are visited is what drops the whole subtree.
    if (!IsListed(item)) return;
    const int row = Add({OrgTreeRow::Kind::kOrganisation, parent, item.Name().c_str(), &item, -1});
    const auto* organisation = dynamic_cast<const CompoundItem*>(&item);
    if (!organisation) return;
    for (const Item* child : organisation->Children()) AddSubtree(*child, row);
  }

  std::vector<OrgTreeRow> Take() { return std::move(rows_); }

private:
  const NationTable& nations_;
  const OrgTreeFilter& filter_;
  std::vector<OrgTreeRow> rows_;
};

}  // namespace

std::vector<OrgTreeRow> OrgTreeRows(const OrderOfBattle& oob, const NationTable& nations,
                                    const std::string& rootLabel, const OrgTreeFilter& filter) {
  RowBuilder builder(nations, filter);
  const int root = builder.Add({OrgTreeRow::Kind::kRoot, -1, rootLabel, nullptr, -1});
  // A nation gets its node only when some top-level organisation will stand under it.
  std::array<int, kMaxNations> nationRows;
  // Every nation points to the root until it gets a node, so an ungrouped tree hangs its top-level
  // organisations straight under the root.
  nationRows.fill(root);
  if (filter.groupByNation) {
    for (int nation = 0; nation < nations.NationCount() && nation < kMaxNations; ++nation) {
      for (const Item* item : oob.Items()) {
        // Only listed items count, so a nation whose top-level organisations are all excluded gets
        // no empty node.
        if (item->Nation() != nation || !builder.IsListed(*item)) continue;
        nationRows[nation] = builder.Add({OrgTreeRow::Kind::kNation, root, nations.NationName(nation), nullptr, nation});
        break;
      }
    }
  }
  for (const Item* item : oob.Items()) {
    const int nation = item->Nation();
    builder.AddSubtree(*item, nation >= 0 && nation < kMaxNations ? nationRows[nation] : root);
  }
  return builder.Take();
}

int OrgImageIndex(const Item& item, bool groupByNation) {
  const CompoundItem* parent = item.Parent();
  // For example, an organisation of nation 3 under a parent of nation 1 gets cell 10 + 3 = 13,
  // while under a parent of nation 3 it gets its kind's cell.
  const bool underOwnNation = parent ? parent->Nation() == item.Nation() : groupByNation;
  if (underOwnNation) return static_cast<int>(item.Kind());
  return item.Nation() >= 0 && item.Nation() < kMaxNations ? NationImageIndex(item.Nation()) : -1;
}

int NationImageIndex(int nation) { return org_images::kFirstNationCell + nation; }
