/*
 * Chooses the icons of the organisation tree from the roster: the holder's place in its side's
 * list serves directly as the image index. Refill() fills the tree again, while RefreshImages()
 * walks the existing nodes and only sets their images, which leaves the unfolding alone.
 */
#include "kvb/kvb/remote/PlayerTree.h"

#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/remote/OrgAssignments.h"

namespace {

constexpr const char* kPlayerTreeRoot = "Available Organizations";
constexpr int kPlayerTreeRootImage = 1;

}  // namespace

PlayerTree::PlayerTree(const Forces& game, const PlayerRoster& players)
    : OrgTree(kPlayerTreeRoot, game), players_(players) {}

void PlayerTree::Refill() {
  Fill();
  if (GetRootItem().IsOk() && GetImageList()) SetItemImage(GetRootItem(), kPlayerTreeRootImage);
}

int PlayerTree::ImageIndex(const Item& item) const {
  const int side = ItemSide(&item);
  if (side != 0 && side != 1) return -1;
  const int position = HolderPosition(players_, side, &item);
  // -1 is the window library's index for no image; it also serves items of neither side.
  return position > 0 ? position : -1;
}

void PlayerTree::RefreshImages() {
  if (GetRootItem().IsOk()) RefreshImagesBelow(GetRootItem());
}

void PlayerTree::RefreshImagesBelow(const wxTreeItemId& node) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(node, cookie); child.IsOk(); child = GetNextChild(node, cookie)) {
    // A node without an item keeps its image, but the walk still goes on below it.
    if (const Item* item = ItemOf(child)) SetItemImage(child, ImageIndex(*item));
    RefreshImagesBelow(child);
  }
}
