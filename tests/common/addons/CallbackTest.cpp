/*
 * Tests that callback objects, held through their abstract interfaces, reach the bound member of a
 * receiver with the arguments intact. The receiver counts plain calls and logs hexes as numbers,
 * so one comparison shows both values and order.
 */
#include "common/addons/Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Hex {
  int x;
  int y;
};

// A stand-in for a menu layer that receives calls back.
struct Receiver {
  int plainCalls = 0;
  std::vector<int> seen;
  void OnPlain() { ++plainCalls; }
  // Packs a hex into one number, so swapped coordinates show: {3, 4} gives 304, not 403.
  void OnHex(Hex hex) { seen.push_back(hex.x * 100 + hex.y); }
  // Logs the start before the target, so a move from {1, 2} to {5, 6} must leave 102, then 506.
  void OnMove(Hex from, Hex to) {
    OnHex(from);
    OnHex(to);
  }
};

TEST(CallbackTest, BoundMembersReceiveTheirArgumentsInOrder) {
  Receiver receiver;
  std::unique_ptr<Callbackk> plain = std::make_unique<ClassCallbackk<Receiver>>(&receiver, &Receiver::OnPlain);
  std::unique_ptr<Callbackk1<Hex>> one =
      std::make_unique<ClassCallbackk1<Receiver, Hex>>(&receiver, &Receiver::OnHex);
  std::unique_ptr<Callbackk2<Hex, Hex>> two =
      std::make_unique<ClassCallbackk2<Receiver, Hex, Hex>>(&receiver, &Receiver::OnMove);
  plain->Call();
  one->Call({3, 4});
  two->Call({1, 2}, {5, 6});
  EXPECT_EQ(receiver.plainCalls, 1);
  EXPECT_EQ(receiver.seen, (std::vector<int>{304, 102, 506}));
}

TEST(CallbackTest, SeveralObjectsMayBindTheSameMember) {
  Receiver receiver;
  {
    // Each holder deletes its own object through the interface.
    std::unique_ptr<Callbackk> first = std::make_unique<ClassCallbackk<Receiver>>(&receiver, &Receiver::OnPlain);
    std::unique_ptr<Callbackk> second = std::make_unique<ClassCallbackk<Receiver>>(&receiver, &Receiver::OnPlain);
    first->Call();
    second->Call();
  }
  EXPECT_EQ(receiver.plainCalls, 2);
}

}  // namespace
