#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

// The units a computer move works on: their 1-based positions in the stack of one hex, in
// the order they were chosen. It grows as units join, so no caller has to give it room.
// The rule layers' operations take the positions and their count and may shorten or
// rewrite them in place; they get them through Edit.
class Selection {
public:
  Selection() = default;
  Selection(std::initializer_list<int> positions) : positions_(positions) {}
  explicit Selection(std::span<const int> positions) : positions_(positions.begin(), positions.end()) {}

  int Count() const { return static_cast<int>(positions_.size()); }
  bool IsEmpty() const { return positions_.empty(); }
  // The first chosen position; the selection must not be empty.
  int First() const { return positions_.front(); }
  bool Contains(int position) const {
    return std::find(positions_.begin(), positions_.end(), position) != positions_.end();
  }
  std::span<const int> Positions() const { return positions_; }
  // For the rule layers' operations that read the positions and their count.
  const int* Data() const { return positions_.data(); }
  operator std::span<const int>() const { return positions_; }
  std::vector<int> ToVector() const { return positions_; }

  void Add(int position) { positions_.push_back(position); }
  // Puts the positions in front of those chosen so far, in their order.
  void AddInFront(std::span<const int> positions) {
    positions_.insert(positions_.begin(), positions.begin(), positions.end());
  }
  void Clear() { positions_.clear(); }
  // Drops the positions the test holds for, keeping the order of the others.
  template <class Test>
  void RemoveIf(Test test) {
    std::erase_if(positions_, test);
  }

  // Runs a rule operation on the positions and their count (int*, int&); the selection
  // keeps as many as the operation left, as it left them.
  template <class Operation>
  decltype(auto) Edit(Operation&& operation) {
    int count = Count();
    const auto keep = [&] { positions_.resize(static_cast<std::size_t>(std::clamp(count, 0, Count()))); };
    if constexpr (std::is_void_v<std::invoke_result_t<Operation, int*, int&>>) {
      operation(positions_.data(), count);
      keep();
    } else {
      auto result = operation(positions_.data(), count);
      keep();
      return result;
    }
  }

private:
  std::vector<int> positions_;
};
