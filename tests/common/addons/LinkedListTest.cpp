/*
 * Exercises a doubly linked list whose nodes callers may hold, move through and remove. Make
 * builds a list, Values reads it back through a ListIterator, and ExpectLinked checks the links in
 * both directions, so a test that changes a list can compare both its contents and its structure.
 * Positions count from 1, with 0 standing for the tail, and the tests lean on this to reach either
 * end.
 */
#include "common/addons/LinkedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using IntList = LinkedList<int>;

std::vector<int> Values(const IntList& list) {
  std::vector<int> values;
  // Next() hands out the nodes in order and then null, which ends the loop.
  ListIterator<int> cursor(list);
  while (auto* node = cursor.Next()) values.push_back(node->value);
  return values;
}

// Checks every link: next from the head, prev back from each node, and the head's prev at the tail.
void ExpectLinked(const IntList& list) {
  auto* head = list.Head();
  if (!head) return;
  auto* node = head;
  while (node->next) {
    EXPECT_EQ(node->next->prev, node);
    node = node->next;
  }
  // The loop has left node at the last node. Backward links form a ring through the head, while
  // the tail's next stays null, so a forward walk still ends.
  EXPECT_EQ(head->prev, node) << "the head's prev must be the tail";
}

IntList Make(std::initializer_list<int> values) {
  IntList list;
  for (int v : values) list.Append(v);
  return list;
}

TEST(LinkedListTest, EmptyList) {
  IntList list;
  EXPECT_EQ(list.At(0), nullptr);
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(list.Count(), 0);
  // 0 means not found, which cannot be mistaken for a place because real positions start at 1.
  EXPECT_EQ(list.IndexOf(nullptr), 0);
  list.Clear();
  ListIterator<int> cursor(list);
  EXPECT_EQ(cursor.Next(), nullptr);
}

TEST(LinkedListTest, OneNodeIsItsOwnTail) {
  IntList list;
  auto* node = list.Append(7);
  EXPECT_EQ(list.At(0), node);
  EXPECT_EQ(list.At(1), node);
  EXPECT_EQ(node->prev, node);
  EXPECT_EQ(node->next, nullptr);
  list.Remove(node);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Head(), nullptr);
}

TEST(LinkedListTest, AppendAndPrependKeepOrderAndLinks) {
  IntList list;
  list.Append(2);
  list.Append(3);
  list.Prepend(1);
  list.Prepend(0);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  ExpectLinked(list);
}

TEST(LinkedListTest, PositionsAreOneBasedWithZeroForTheTail) {
  IntList list = Make({10, 20, 30});
  struct Case {
    int position;
    int expected;  // -1 means no node
  };
  // In a list of three, 0 and 3 both give the tail, 4 and 99 lie past the end and give null, and a
  // negative position falls back to the first node, so -5 gives 10.
  for (const Case& c : {Case{0, 30}, Case{1, 10}, Case{2, 20}, Case{3, 30}, Case{4, -1}, Case{99, -1},
                        Case{-5, 10}}) {
    auto* node = list.At(c.position);
    if (c.expected < 0) {
      EXPECT_EQ(node, nullptr) << c.position;
    } else {
      ASSERT_NE(node, nullptr) << c.position;
      EXPECT_EQ(node->value, c.expected) << c.position;
    }
  }
  EXPECT_EQ(list.IndexOf(list.At(2)), 2);
  IntList other = Make({10});
  // IndexOf compares nodes, not values: this node also holds 10, yet it belongs to another list
  // and is not found.
  EXPECT_EQ(list.IndexOf(other.At(1)), 0);
}

TEST(LinkedListTest, RemoveAtEveryPlace) {
  struct Case {
    int position;
    std::vector<int> expected;
  };
  // Head, middle and tail are the three cases with different links to mend: removing the head
  // moves the tail link to the new head, and removing the tail must update that link.
  for (const Case& c : {Case{1, {2, 3, 4}}, Case{2, {1, 3, 4}}, Case{4, {1, 2, 3}}}) {
    IntList list = Make({1, 2, 3, 4});
    list.Remove(list.At(c.position));
    EXPECT_EQ(Values(list), c.expected) << c.position;
    ExpectLinked(list);
    EXPECT_EQ(list.At(0)->value, c.expected.back());
  }
}

TEST(LinkedListTest, InsertAfterTailNullAndMiddle) {
  IntList list = Make({1, 3});
  list.InsertAfter(list.At(1), 2);
  auto* tail = list.InsertAfter(list.At(0), 4);
  // Null as the node to insert after means the front, so 0 lands before 1.
  list.InsertAfter(nullptr, 0);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list.At(0), tail);
  ExpectLinked(list);
}

TEST(LinkedListTest, CopiesAndAssignmentsAreIndependent) {
  IntList source = Make({1, 2});
  IntList copy(source);
  IntList assigned;
  assigned.Append(9);
  assigned = source;
  copy.At(1)->value = 100;
  assigned.Append(3);
  EXPECT_EQ(Values(source), (std::vector<int>{1, 2}));
  EXPECT_EQ(Values(copy), (std::vector<int>{100, 2}));
  EXPECT_EQ(Values(assigned), (std::vector<int>{1, 2, 3}));

  const IntList& alias = source;
  // The alias names the same object, so this is a self-assignment; clearing the target before
  // copying would lose both values.
  source = alias;
  EXPECT_EQ(Values(source), (std::vector<int>{1, 2}));
}

TEST(LinkedListTest, NodeReturnedByTheCursorMayBeRemoved) {
  IntList list = Make({1, 2, 3, 4, 5});
  ListIterator<int> cursor(list);
  while (auto* node = cursor.Next()) {
    // The cursor must already have moved on when it returns a node, or removing 2 here would cut
    // it off from 3, 4 and 5.
    if (node->value % 2 == 0) list.Remove(node);
  }
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 5}));
  ExpectLinked(list);
}

TEST(LinkedListTest, RangeForWalksTheValuesInOrderAndMayChangeThem) {
  IntList list = Make({1, 2, 3});
  for (int& value : list) value *= 10;
  const IntList& readOnly = list;
  std::vector<int> seen;
  for (const int value : readOnly) seen.push_back(value);
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(std::find(readOnly.begin(), readOnly.end(), 20), std::next(readOnly.begin()));
  // These are two separate empty lists, so the end position may not depend on which list it came
  // from.
  EXPECT_EQ(IntList().begin(), IntList().end());
}

TEST(LinkedListTest, ValuesThatOwnListsAreReleased) {
  // A list of groups, each holding a list: run under the address sanitizer, a leak fails the build.
  LinkedList<LinkedList<std::string>> groups;
  LinkedList<std::string> members;
  members.Append("first");
  members.Append("second");
  groups.Append(members);
  // The same list goes in twice; removing the first group below must leave the strings of the
  // second untouched.
  groups.Append(members);
  groups.Remove(groups.At(1));
  EXPECT_EQ(groups.At(1)->value.Count(), 2);
}

TEST(LinkedListTest, AppendAllCopiesInOrder) {
  IntList list = Make({1});
  // The argument is a temporary that dies with this statement, so the list must hold nodes of its
  // own afterwards.
  list.AppendAll(Make({2, 3}));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  ExpectLinked(list);
}

}  // namespace
