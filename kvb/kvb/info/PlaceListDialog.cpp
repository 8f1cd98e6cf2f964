/*
 * Fills a list from a function that supplies place lines and remembers the hex of each row. Rows
 * and hexes_ are built in the same order and must stay in step, since a selection is resolved by
 * its position alone.
 */
#include "kvb/kvb/info/PlaceListDialog.h"

#include <string>

#include <wx/listbox.h>

#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

constexpr float kPlaceListPlacement = 0.75f;
constexpr int kTabWidth = 8;

}  // namespace

PlaceListDialog::PlaceListDialog(wxWindow* parent, const Kind& kind, Lines lines, std::unique_ptr<Callbackk> onSelect)
    : ListDialog(parent, {kind.templateName, kind.caption, kind.heading, kind.help, kPlaceListPlacement, false}),
      lines_(std::move(lines)),
      onSelect_(std::move(onSelect)) {
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); }, kListId);
}

void PlaceListDialog::Fill() {
  hexes_.Clear();
  std::vector<std::string> texts;
  for (const PlaceLine& line : lines_()) {
    hexes_.Append(line.hex);
    texts.push_back(line.text);
  }
  FillTabbedList(List(), texts, kTabWidth);
}

void PlaceListDialog::OnSelect() {
  const int row = SelectedRow();
  // Rows count from 0 but list nodes from 1, so row 0 is node 1.
  const LinkedList<HexCoor>::Node* hex = row < 0 ? nullptr : hexes_.At(row + 1);
  if (!hex) return;
  selectedHex_ = hex->value;
  if (onSelect_) onSelect_->Call();
}
