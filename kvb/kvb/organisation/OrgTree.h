#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <wx/treectrl.h>

#include "kvb/kvb/organisation/OrgTreeRows.h"

class Forces;
class Item;

// A tree of the order of battle's organisations (army down to brigade) under one root
// label, optionally grouped by nation, with an image per node from an image sheet. Each
// organisation's node carries its item, so the tree leads from a node to its item and
// back. The owner sets the grouping and the excluded sides, then fills the tree.
class OrgTree : public wxTreeCtrl {
public:
  // An item index holds this many organisations without growing.
  static constexpr std::size_t kIndexCapacity = 10240;

  OrgTree(const std::string& rootLabel, const Forces& game);
  ~OrgTree() override;

  // Makes the window and fills it.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

  void SetGroupByNation(bool group) { filter_.groupByNation = group; }
  void SetSideExcluded(int side, bool excluded);
  const OrgTreeFilter& Filter() const { return filter_; }

  // Rebuilds every node from the game's order of battle (see OrgTreeRows); the item
  // index, when there is one, starts again empty.
  void Fill();

  // Replaces the images by the cells of the sheet "Org/<name>.png" (else ".bmp"): cells of
  // the given width and the sheet's height, the mask colour transparent. False, with the
  // images unchanged, when the sheet does not load.
  bool LoadImages(const std::string& sheetName, int cellWidth, const wxColour& maskColour);

  // Lookups from items to nodes go through an index from now on, instead of walking the tree.
  void CreateItemIndex();
  // The node of an organisation; not ok for any other item.
  wxTreeItemId FindItem(const Item* item) const;
  // The item of the selected node; null without a selection and for the root or a nation.
  const Item* GetSelectedItem() const;
  const Item* ItemOf(const wxTreeItemId& node) const;

  // The image cell of an organisation's node; -1 for none.
  virtual int ImageIndex(const Item& item) const;

private:
  wxTreeItemId Insert(const OrgTreeRow& row, const wxTreeItemId& parent);
  wxTreeItemId FindBelow(const wxTreeItemId& node, const Item* item) const;

  std::string rootLabel_;
  const Forces& game_;
  OrgTreeFilter filter_;
  std::unique_ptr<std::unordered_map<const Item*, wxTreeItemId>> index_;
};
