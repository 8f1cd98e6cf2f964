#pragma once

#include "kvb/kvb/organisation/OrgTree.h"

class PlayerRoster;

// The organisations of the sides, each with the number icon of the player of its side who
// holds it, under the root "Available Organizations".
class PlayerTree : public OrgTree {
public:
  PlayerTree(const Forces& game, const PlayerRoster& players);

  // Fills the tree again; the root shows the first player's icon.
  void Refill();
  // Every node takes the icon of its holder again, keeping the tree as it is unfolded.
  void RefreshImages();

  int ImageIndex(const Item& item) const override;

private:
  void RefreshImagesBelow(const wxTreeItemId& node);

  const PlayerRoster& players_;
};
