#include "kvb/src/view/overlay/HighlightData.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// Organisation kinds run from 0 (the highest) to 4; any found is lower than this.
constexpr int kNoCommanderYet = 6;

}  // namespace

HighlightData::HighlightData(const Control& game, HexCoor hex, std::vector<int> selectedPositions)
    : game_(game), hex_(hex), selected_(std::move(selectedPositions)) {}

std::vector<const HighlightData::UnitNode*> HighlightData::SelectedUnits() const {
  std::vector<const UnitNode*> units;
  if (!game_.grid.IsOnMap(hex_.x, hex_.y)) return units;
  const UnitStack& stack = game_.unitStacks[hex_.x][hex_.y];
  if (selected_.empty()) {
    for (const UnitNode* node = stack.Head(); node; node = node->next) units.push_back(node);
    return units;
  }
  for (const int position : selected_) {
    if (const UnitNode* node = UnitAtPosition(stack, position)) units.push_back(node);
  }
  return units;
}

bool HighlightData::IsHidden(const MapUnit& unit) const {
  return unit.item != nullptr && game_.IsAutomaticWithFow(Nations().NationSide(unit.item->Nation()));
}

// Selected units are visited in order and a hidden one ends the visit; without a
// selection every unit of the hex is, hidden ones skipped.
CommandRangeChoice HighlightData::CommandRange() {
  refusal_.clear();
  CommandRangeChoice best;
  int bestKind = kNoCommanderYet;
  for (const UnitNode* node : SelectedUnits()) {
    const MapUnit& unit = node->value;
    if (IsHidden(unit)) {
      if (selected_.empty()) continue;
      refusal_ = "Cannot highlight command range under FOW";
      break;
    }
    const Item* organization = unit.IsCommander() ? unit.Organization() : nullptr;
    if (organization == nullptr || static_cast<int>(organization->Kind()) >= bestKind) continue;
    bestKind = static_cast<int>(organization->Kind());
    best = {unit, hex_};
  }
  return best;
}

const HighlightData::UnitNode* HighlightData::ActingUnit() const {
  if (selected_.empty()) return nullptr;
  const std::vector<const UnitNode*> units = SelectedUnits();
  for (const UnitNode* node : units) {
    if (!node->value.IsLeader()) return node;
  }
  return units.empty() ? nullptr : units.front();
}

// Every hex within the load's reach that the unit may fire at; the hex itself when there is
// none. A captured gun fires for its captor whatever the fog.
LinkedList<HexCoor> HighlightData::FireRange() {
  refusal_.clear();
  LinkedList<HexCoor> hexes;
  const UnitNode* node = ActingUnit();
  if (node == nullptr) return hexes;
  const MapUnit& unit = node->value;
  if (IsHidden(unit) && game_.CaptorNation(hex_.x, hex_.y, node) == -1) {
    refusal_ = "Cannot highlight fire range under FOW";
    return hexes;
  }
  const LoadRecord* load = Control::CurrentLoad(unit);
  if (load == nullptr) return hexes;
  const int reach = game_.MaxRangeHexes(load);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  game_.grid.ClampBox(hex_.x, hex_.y, reach, minX, maxX, minY, maxY);
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      if (HexDistance(hex_.x, hex_.y, x, y) > reach) continue;
      if (!game_.FireAtHexRefusal(unit, hex_.x, hex_.y, x, y)) hexes.Append({x, y});
    }
  }
  if (hexes.Count() == 0) hexes.Append(hex_);
  return hexes;
}

LinkedList<AreaRecord> HighlightData::ReachableHexes(MinPath& search) {
  refusal_.clear();
  LinkedList<AreaRecord> area;
  const UnitNode* node = ActingUnit();
  if (node == nullptr) return area;
  if (IsHidden(node->value)) {
    refusal_ = "Cannot highlight reachable hexes under FOW";
    return area;
  }
  search.ReachableArea(hex_.x, hex_.y, node->value, area);
  return area;
}
