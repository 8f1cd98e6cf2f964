/*
 * Keeps labels in a binary tree ordered by position, not by text: pseudo-random priorities shape
 * the tree, and subtree sizes give the positions. Insertion and erasure cut the tree with Split
 * and rejoin the parts with Merge, in logarithmic time on average. Update restores sizes, greatest
 * texts and parent links from the bottom up, so a node's children must be current before it is
 * called.
 */
#include "kvb/src/Units/map/LabelSequence.h"

#include <cstring>

namespace {

using Node = LabelSequence::Node;

// The priorities repeat from run to run, so a map reads the same way every time.
constexpr std::uint32_t kPrioritySeed = 48271;

bool IsGreater(const char* text, const char* than) { return std::strcmp(text, than) > 0; }
bool IsGreater(const Node* node, const char* than) { return IsGreater(node->label.text.c_str(), than); }

std::size_t SizeOf(const Node* node) { return node ? node->size : 0; }

// Recomputes the node's size and greatest text from its children, and makes it their parent.
void Update(Node* node) {
  node->size = 1 + SizeOf(node->left) + SizeOf(node->right);
  node->greatest = node;
  for (Node* child : {node->left, node->right}) {
    if (!child) continue;
    child->parent = node;
    if (IsGreater(child->greatest, node->greatest->label.text.c_str())) node->greatest = child->greatest;
  }
}

// The first `count` nodes of the tree go to `before`, the rest to `after`.
void Split(Node* tree, std::size_t count, Node*& before, Node*& after) {
  if (!tree) {
    before = nullptr;
    after = nullptr;
    return;
  }
  // The node and its left subtree belong before the cut: with 2 nodes on the left and a count of
  // 4, these 3 go to `before` and 1 more is taken from the right.
  if (SizeOf(tree->left) < count) {
    Split(tree->right, count - SizeOf(tree->left) - 1, tree->right, after);
    before = tree;
  } else {
    Split(tree->left, count, before, tree->left);
    after = tree;
  }
  Update(tree);
}

// The nodes of `first`, then those of `second`.
Node* Merge(Node* first, Node* second) {
  if (!first) return second;
  if (!second) return first;
  // The higher priority becomes the root, which keeps the expected depth logarithmic whatever the
  // order of insertion.
  if (first->priority > second->priority) {
    first->right = Merge(first->right, second);
    Update(first);
    return first;
  }
  second->left = Merge(first, second->left);
  Update(second);
  return second;
}

Node* AsRoot(Node* node) {
  // The root of a part cut off by Split can still point at its former parent, and PlaceOf climbs
  // until it meets null.
  if (node) node->parent = nullptr;
  return node;
}

void AppendInOrder(const Node* node, LinkedList<MapLabel>& labels) {
  if (!node) return;
  AppendInOrder(node->left, labels);
  labels.Append(node->label);
  AppendInOrder(node->right, labels);
}

}  // namespace

LabelSequence::LabelSequence() : priorities_(kPrioritySeed) {}

LabelSequence::Node* LabelSequence::InsertBefore(Node* next, const MapLabel& label) {
  // A null `next` appends at the end. The place is read before Split rewires the links that
  // PlaceOf follows.
  const std::size_t place = next ? PlaceOf(next) : SizeOf(root_);
  Node& node = nodes_.emplace_back();
  node.label = label;
  node.priority = static_cast<std::uint32_t>(priorities_());
  Node* before = nullptr;
  Node* after = nullptr;
  Split(root_, place, before, after);
  root_ = AsRoot(Merge(Merge(AsRoot(before), &node), AsRoot(after)));
  return &node;
}

void LabelSequence::Erase(Node* node) {
  Node* before = nullptr;
  Node* rest = nullptr;
  Split(root_, PlaceOf(node), before, rest);
  Node* erased = nullptr;
  Node* after = nullptr;
  // The rest begins with the node, so a cut after one label isolates it.
  Split(AsRoot(rest), 1, erased, after);
  root_ = AsRoot(Merge(AsRoot(before), AsRoot(after)));
}

LabelSequence::Node* LabelSequence::FirstGreater(const CharString& text) const {
  Node* node = root_;
  if (!node || !IsGreater(node->greatest, text.c_str())) return nullptr;
  // The subtree the walk stands in always holds a greater text.
  while (true) {
    if (node->left && IsGreater(node->left->greatest, text.c_str())) {
      node = node->left;
    } else if (IsGreater(node, text.c_str())) {
      return node;
    } else {
      // Neither the left subtree nor the node holds a greater text, so the right subtree must.
      node = node->right;
    }
  }
}

std::size_t LabelSequence::PlaceOf(const Node* node) const {
  std::size_t place = SizeOf(node->left);
  for (const Node* walk = node; walk->parent; walk = walk->parent) {
    // A right child comes after its parent and the parent's left subtree: with 1 node on its own
    // left and 3 on the left of a parent that is the root, its place is 1 + 3 + 1 = 5, counted
    // from 0.
    if (walk == walk->parent->right) place += SizeOf(walk->parent->left) + 1;
  }
  return place;
}

const MapLabel& LabelSequence::LabelOf(const Node* node) { return node->label; }

LinkedList<MapLabel> LabelSequence::Labels() const {
  LinkedList<MapLabel> labels;
  AppendInOrder(root_, labels);
  return labels;
}
