#pragma once

#include <cstddef>
#include <iterator>

// The engine's doubly linked list. Nodes are visible to callers: operations hand
// out node handles whose values may be changed in place and which are passed back
// to remove or insert after them. There is no tail member and no count: the head's
// prev link points to the tail, which makes appending constant-time. Positions are
// 1-based from the head; position 0 names the tail.
template <class T>
class LinkedList {
public:
  struct Node {
    explicit Node(const T& v) : value(v) {}
    T value;
    Node* next = nullptr;
    Node* prev = this;  // a lone node is its own tail
  };

  // Walks the values from the head for range-for and the standard algorithms. The node
  // under the iterator must stay in the list until the iterator moves on; a walk that
  // removes nodes as it goes uses ListIterator.
  template <class Value, class NodeType>
  class ValueIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    ValueIterator() = default;
    explicit ValueIterator(NodeType* node) : node_(node) {}

    reference operator*() const { return node_->value; }
    pointer operator->() const { return &node_->value; }
    ValueIterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    ValueIterator operator++(int) {
      ValueIterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const ValueIterator&) const = default;

  private:
    NodeType* node_ = nullptr;
  };
  using iterator = ValueIterator<T, Node>;
  using const_iterator = ValueIterator<const T, const Node>;

  LinkedList() = default;
  LinkedList(const LinkedList& other) { AppendAll(other); }
  ~LinkedList() { Clear(); }

  LinkedList& operator=(const LinkedList& other) {
    if (this != &other) {
      Clear();
      AppendAll(other);
    }
    return *this;
  }

  Node* Append(const T& value) {
    Node* node = new Node(value);
    if (!head_) {
      head_ = node;
    } else {
      Node* tail = head_->prev;
      tail->next = node;
      node->prev = tail;
      head_->prev = node;
    }
    return node;
  }

  Node* Prepend(const T& value) {
    Node* node = new Node(value);
    if (head_) {
      node->next = head_;
      node->prev = head_->prev;
      head_->prev = node;
    }
    head_ = node;
    return node;
  }

  // Links a new node right after `after`, a node of this list; null prepends.
  Node* InsertAfter(Node* after, const T& value) {
    if (!after) return Prepend(value);
    Node* node = new Node(value);
    node->next = after->next;
    node->prev = after;
    Node* successor = after->next ? after->next : head_;  // after the tail, the head's back link moves
    successor->prev = node;
    after->next = node;
    return node;
  }

  // Unlinks and frees a node of this list.
  void Remove(Node* node) {
    Node* next = node->next;
    Node* successor = next ? next : head_;
    Node* previous = node->prev;
    if (node == previous) {
      head_ = nullptr;
    } else {
      if (node == head_) {
        head_ = next;
      } else {
        previous->next = next;
      }
      successor->prev = previous;
    }
    delete node;
  }

  void Clear() {
    Node* node = head_;
    while (node) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    head_ = nullptr;
  }

  int Count() const {
    int count = 0;
    for (const Node* node = head_; node; node = node->next) ++count;
    return count;
  }

  bool IsEmpty() const { return head_ == nullptr; }

  // 0: the tail; n >= 1: the n-th node; null when the list is shorter. Negative gives the head.
  Node* At(int position) const {
    if (!head_) return nullptr;
    if (position == 0) return head_->prev;
    Node* node = head_;
    for (int step = 1; step < position && node; ++step) node = node->next;
    return node;
  }

  // The node's 1-based position, 0 when it is not in this list.
  int IndexOf(const Node* target) const {
    int position = 1;
    for (const Node* node = head_; node; node = node->next, ++position) {
      if (node == target) return position;
    }
    return 0;
  }

  // Appends a copy of every value of another list, in order. `other` must not be this list.
  void AppendAll(const LinkedList& other) {
    for (const Node* node = other.head_; node; node = node->next) Append(node->value);
  }

  Node* Head() const { return head_; }

  iterator begin() { return iterator(head_); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return const_iterator(head_); }
  const_iterator end() const { return const_iterator(); }

private:
  Node* head_ = nullptr;
};

// A forward cursor over a list. Next returns a node and has already moved past it,
// so the returned node may be removed during the walk; the one after it may not.
template <class T>
class ListIterator {
public:
  using Node = typename LinkedList<T>::Node;

  explicit ListIterator(const LinkedList<T>& list) : current_(list.Head()) {}

  Node* Next() {
    Node* node = current_;
    if (node) current_ = node->next;
    return node;
  }

private:
  Node* current_;
};
