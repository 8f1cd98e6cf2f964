#pragma once

#include <map>
#include <set>
#include <span>
#include <tuple>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/LabelSequence.h"
#include "kvb/src/Units/map/MapLabel.h"

// Applies a sub-map's label edits to the labels of its base map, in the edits' order. A
// label with text is inserted before the first label whose text is greater (byte-wise),
// at the end when none is; a label without text deletes the first label, in order, whose
// x and y are each within kLabelMatchTolerance of its own and whose style, alignment and
// colour are its own. The labels are kept in a LabelSequence and indexed by place, so an
// edit costs logarithmic time however many labels and edits there are.
class LabelEdits {
public:
  static constexpr double kLabelMatchTolerance = 0.0001;

  explicit LabelEdits(const LinkedList<MapLabel>& labels);
  LabelEdits(const LabelEdits&) = delete;
  LabelEdits& operator=(const LabelEdits&) = delete;

  void Apply(const MapLabel& edit);
  void Apply(std::span<const MapLabel> edits);
  // The labels after the edits, in their order.
  LinkedList<MapLabel> Labels() const { return sequence_.Labels(); }

private:
  using Node = LabelSequence::Node;
  // Labels of one style, alignment and colour at one x.
  using Column = std::tuple<int, int, int, double>;
  // The labels of one place in their order.
  struct ByPlace {
    const LabelSequence* sequence;
    bool operator()(const Node* a, const Node* b) const { return sequence->PlaceOf(a) < sequence->PlaceOf(b); }
  };
  using Stack = std::set<Node*, ByPlace>;

  void Insert(const MapLabel& label);
  void Delete(const MapLabel& edit);
  // The first label, in order, that the deleting edit matches; null when none does.
  Node* FirstMatch(const MapLabel& edit) const;
  void Index(Node* node);
  void Unindex(Node* node);

  LabelSequence sequence_;
  std::map<Column, std::map<double, Stack>> places_;
};
