#pragma once

#include <array>
#include <string>
#include <vector>

class Item;
class NationTable;
class OrderOfBattle;

// Which organisations the organisation tree lists and how it groups them.
struct OrgTreeFilter {
  bool groupByNation = false;
  std::array<bool, 2> excludedSides{};  // side 0, side 1
};

// One node of the organisation tree. Rows come in the order the tree inserts them: a
// node after its parent and after the whole subtrees of its earlier siblings.
struct OrgTreeRow {
  enum class Kind { kRoot, kNation, kOrganisation };

  Kind kind = Kind::kRoot;
  int parent = -1;             // the parent's row; -1 for the root
  std::string label;           // engine text
  const Item* item = nullptr;  // organisations only
  int nation = -1;             // nation nodes only
};

// The nodes of the tree: first the root with its label; when grouped by nation, a node
// per nation (in nation order) that has organisations to hold, each top-level
// organisation going under its nation's node; then the organisations (kinds 0 to 4) of
// the order of battle in tree order. An organisation of an excluded side is left out with
// everything below it; leaders, units, wagons and ships have no nodes.
std::vector<OrgTreeRow> OrgTreeRows(const OrderOfBattle& oob, const NationTable& nations,
                                    const std::string& rootLabel, const OrgTreeFilter& filter);

// The image cell of an organisation's node: its kind's cell when it stands under an
// organisation of its own nation, or at the top of a tree grouped by nation; otherwise
// its nation's cell, so that an allied contingent shows its flag. -1 for an item without
// a nation.
int OrgImageIndex(const Item& item, bool groupByNation);
// The image cell of a nation's node.
int NationImageIndex(int nation);
