/*
 * Puts the rows computed by OrgTreeRows into a tree control and maps between nodes and
 * order-of-battle items. A node leads to its item through the data attached to it; an item leads
 * to its node through the optional index or, without one, a walk over the tree. The filter and
 * images are read while filling, so a change to either reaches the nodes' labels and image numbers
 * only with the next Fill.
 */
#include "kvb/kvb/organisation/OrgTree.h"

#include <filesystem>
#include <vector>

#include <wx/image.h>
#include <wx/imaglist.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// The order-of-battle item of an organisation's node.
class OrgNodeData : public wxTreeItemData {
public:
  // The tree control deletes this object with its node; the item itself is only pointed to.
  explicit OrgNodeData(const Item* item) : item_(item) {}
  const Item* Organisation() const { return item_; }

private:
  const Item* item_;
};

std::string SheetPath(const std::string& sheetName) {
  const std::string base = std::string(org_images::kFolder) + "/" + sheetName;
  // The BMP path is returned without a test, so the caller has to check that the file exists.
  return std::filesystem::exists(base + ".png") ? base + ".png" : base + ".bmp";
}

}  // namespace

OrgTree::OrgTree(const std::string& rootLabel, const Forces& game) : rootLabel_(rootLabel), game_(game) {}

OrgTree::~OrgTree() = default;

bool OrgTree::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size) {
  if (!wxTreeCtrl::Create(parent, id, position, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE)) return false;
  Fill();
  return true;
}

void OrgTree::SetSideExcluded(int side, bool excluded) {
  if (side >= 0 && side < static_cast<int>(filter_.excludedSides.size())) filter_.excludedSides[side] = excluded;
}

void OrgTree::Fill() {
  // The ids in the old index die with the nodes deleted next, so a fresh one takes its place.
  if (index_) CreateItemIndex();
  DeleteAllItems();
  if (!game_.orderOfBattle) return;
  const std::vector<OrgTreeRow> rows = OrgTreeRows(*game_.orderOfBattle, Nations(), rootLabel_, filter_);
  std::vector<wxTreeItemId> nodes;
  nodes.reserve(rows.size());
  // A parent's row comes before its children's, so its node is already stored: a row with parent 1
  // reads nodes[1]. The root has parent -1 and gets an id that is not ok.
  for (const OrgTreeRow& row : rows) nodes.push_back(Insert(row, row.parent >= 0 ? nodes[row.parent] : wxTreeItemId()));
  // The rows start with the root even when no organisation is listed, so front() exists.
  Expand(nodes.front());
  // Nations are opened only now, when their children are in place.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == OrgTreeRow::Kind::kNation) Expand(nodes[i]);
  }
}

wxTreeItemId OrgTree::Insert(const OrgTreeRow& row, const wxTreeItemId& parent) {
  const wxString label = FromAnsi(row.label);
  if (row.kind == OrgTreeRow::Kind::kRoot) return AddRoot(label);
  int image = -1;
  if (GetImageList()) image = row.item ? ImageIndex(*row.item) : NationImageIndex(row.nation);
  const wxTreeItemId node = AppendItem(parent, label, image, image, row.item ? new OrgNodeData(row.item) : nullptr);
  // Should an item come up twice, the index keeps its first node.
  if (index_ && row.item) index_->try_emplace(row.item, node);
  return node;
}

bool OrgTree::LoadImages(const std::string& sheetName, int cellWidth, const wxColour& maskColour) {
  const std::string path = SheetPath(sheetName);
  wxImage sheet;
  if (cellWidth <= 0 || !std::filesystem::exists(path) || !sheet.LoadFile(FromFilePath(path))) return false;
  // Checked before the old images are touched, and it ensures at least one cell below.
  if (sheet.GetWidth() < cellWidth) return false;
  // A remainder is ignored: a sheet 200 pixels wide with cells of 18 gives 11 cells, and the last
  // 2 pixels are unused.
  const int cells = sheet.GetWidth() / cellWidth;
  auto* images = new wxImageList(cellWidth, sheet.GetHeight(), true, cells);
  // Cut from the picture, not the bitmap: the toolkit's cutting of a wide 24-bit bitmap
  // reads past its last row.
  sheet.SetMaskColour(maskColour.Red(), maskColour.Green(), maskColour.Blue());
  for (int cell = 0; cell < cells; ++cell) {
    images->Add(wxBitmap(sheet.GetSubImage(wxRect(cell * cellWidth, 0, cellWidth, sheet.GetHeight()))));
  }
  // The control takes ownership of the list and deletes the one it was assigned before.
  AssignImageList(images);
  return true;
}

// The index starts empty and does not take in nodes already in the tree; Fill must run afterwards
// before FindItem can find them.
void OrgTree::CreateItemIndex() {
  index_ = std::make_unique<std::unordered_map<const Item*, wxTreeItemId>>();
  index_->reserve(kIndexCapacity);
}

wxTreeItemId OrgTree::FindItem(const Item* item) const {
  // Without this test a null item would match the root, whose own item is null too.
  if (!item) return {};
  if (index_) {
    const auto found = index_->find(item);
    return found == index_->end() ? wxTreeItemId() : found->second;
  }
  const wxTreeItemId root = GetRootItem();
  return root.IsOk() ? FindBelow(root, item) : wxTreeItemId();
}

// Depth first: the node itself, then each child with its subtree in order.
wxTreeItemId OrgTree::FindBelow(const wxTreeItemId& node, const Item* item) const {
  if (ItemOf(node) == item) return node;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(node, cookie); child.IsOk(); child = GetNextChild(node, cookie)) {
    if (const wxTreeItemId found = FindBelow(child, item); found.IsOk()) return found;
  }
  return {};
}

const Item* OrgTree::GetSelectedItem() const {
  const wxTreeItemId selected = GetSelection();
  return selected.IsOk() ? ItemOf(selected) : nullptr;
}

const Item* OrgTree::ItemOf(const wxTreeItemId& node) const {
  // The cast holds because Insert attaches no other kind of data; the root and nations have none
  // and give null.
  const auto* data = static_cast<const OrgNodeData*>(GetItemData(node));
  return data ? data->Organisation() : nullptr;
}

int OrgTree::ImageIndex(const Item& item) const { return OrgImageIndex(item, filter_.groupByNation); }
