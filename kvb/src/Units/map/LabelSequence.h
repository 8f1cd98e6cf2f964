#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/MapLabel.h"

// A map's labels in their order, kept as a balanced tree of their places (a treap), so
// that each of the steps a label edit takes costs logarithmic time: finding the first
// label whose text is greater than a given text, finding a label's place, inserting a
// label before another and removing one. Texts compare byte by byte.
class LabelSequence {
public:
  struct Node;

  LabelSequence();
  LabelSequence(const LabelSequence&) = delete;
  LabelSequence& operator=(const LabelSequence&) = delete;

  // Inserts the label before the node, or at the end for null; returns its node, which
  // stays valid until it is erased.
  Node* InsertBefore(Node* next, const MapLabel& label);
  void Erase(Node* node);
  // The first label, in order, whose text is greater than the text; null when none is.
  Node* FirstGreater(const CharString& text) const;
  // The node's place, counting from 0.
  std::size_t PlaceOf(const Node* node) const;
  static const MapLabel& LabelOf(const Node* node);
  // The labels in their order.
  LinkedList<MapLabel> Labels() const;

private:
  Node* root_ = nullptr;
  std::deque<Node> nodes_;  // every node made; an erased one is only unlinked
  std::minstd_rand priorities_;
};

struct LabelSequence::Node {
  MapLabel label;
  std::uint32_t priority = 0;
  std::size_t size = 1;
  const Node* greatest = this;  // the node of the subtree with the greatest text
  Node* left = nullptr;
  Node* right = nullptr;
  Node* parent = nullptr;
};
