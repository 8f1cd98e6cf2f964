#pragma once

#include <iosfwd>

#include "kvb/src/Units/map/HexDirection.h"

// Which sides of one hex have a property (the sides a unit faces, the sides that carry
// one hexside feature, the sides a breastwork covers): the bits of the six directions.
// 0 is the empty set.
class DirectionSet {
public:
  constexpr DirectionSet() = default;
  constexpr explicit DirectionSet(int bits) : bits_(bits) {}

  constexpr int Bits() const { return bits_; }
  bool operator==(const DirectionSet&) const = default;

  void Add(HexDirection direction) { bits_ |= direction.Value(); }
  void Remove(HexDirection direction) { bits_ &= ~direction.Value(); }
  // True when the set shares at least one bit with the direction.
  bool Contains(HexDirection direction) const { return (bits_ & direction.Value()) != 0; }
  bool IsEmpty() const { return bits_ == 0; }

  // One decimal integer; HexDirection values are stored the same way.
  std::istream& Read(std::istream& in);
  std::ostream& Write(std::ostream& out) const;

private:
  int bits_ = 0;
};
