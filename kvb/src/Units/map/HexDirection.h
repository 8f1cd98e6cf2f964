#pragma once

#include <bit>
#include <cstdint>

class CharString;

// One side of a hex, stored as its bit: 1 Up, 2 Up-Right, 4 Down-Right, 8 Down,
// 16 Down-Left, 32 Up-Left, clockwise from Up. 64 (None) means no direction and
// ends an iteration over the six sides:
//   for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) ...
class HexDirection {
public:
  static const HexDirection Up;
  static const HexDirection UpRight;
  static const HexDirection DownRight;
  static const HexDirection Down;
  static const HexDirection DownLeft;
  static const HexDirection UpLeft;
  static const HexDirection None;

  enum class NameForm { Long, Short };

  constexpr HexDirection() : value_(64) {}
  constexpr explicit HexDirection(int value) : value_(value) {}
  // The direction from hex (x1, y1) to the adjacent hex (x2, y2); None when they are not
  // neighbours. Inline, as the path searches ask it several times for every step they price.
  HexDirection(int x1, int y1, int x2, int y2);

  constexpr int Value() const { return value_; }
  bool operator==(const HexDirection&) const = default;

  // True for each of the six single directions. A plain bit test: std::has_single_bit counts
  // the bits, which the optimised build makes a library call (it assumes no count instruction),
  // and the path searches ask this for every step they price.
  bool IsSingle() const { return value_ > 0 && value_ <= 32 && (value_ & (value_ - 1)) == 0; }
  // True while the value is not None.
  bool IsValid() const { return value_ != 64; }
  // The iteration step: doubles the value, so Up-Left becomes None.
  HexDirection& Next();

  // Turning keeps None (and any value that is not one direction) as None.
  HexDirection Clockwise() const;
  HexDirection CounterClockwise() const;
  // n steps clockwise for n > 0, -n steps counter-clockwise for n < 0.
  HexDirection Rotate(int steps) const;
  // Inline, as the path searches ask it for every step they price: three steps round is
  // the low three bits swapped with the high three.
  HexDirection Opposite() const {
    if (!IsSingle()) return None;
    return HexDirection(value_ < 8 ? value_ << 3 : value_ >> 3);
  }
  // Neither is None and other is this direction or the next one clockwise.
  bool IsSameOrNextClockwise(HexDirection other) const;

  // "Up", "Up-Right", ... or "U", "UR", ...; "None" for anything else.
  CharString Name(NameForm form = NameForm::Long) const;

private:
  int value_;
};

inline constexpr HexDirection HexDirection::Up{1};
inline constexpr HexDirection HexDirection::UpRight{2};
inline constexpr HexDirection HexDirection::DownRight{4};
inline constexpr HexDirection HexDirection::Down{8};
inline constexpr HexDirection HexDirection::DownLeft{16};
inline constexpr HexDirection HexDirection::UpLeft{32};
inline constexpr HexDirection HexDirection::None{64};

inline HexDirection::HexDirection(int x1, int y1, int x2, int y2) : value_(None.Value()) {
  // The steps in 64 bits: hexes read from a file may lie anywhere in the int range.
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool even = x1 % 2 == 0;
  if (dx == 0) {
    if (dy == 1) value_ = Down.Value();
    if (dy == -1) value_ = Up.Value();
  } else if (dx == 1) {
    if (dy == 0) value_ = even ? UpRight.Value() : DownRight.Value();
    if (even && dy == 1) value_ = DownRight.Value();
    if (!even && dy == -1) value_ = UpRight.Value();
  } else if (dx == -1) {
    if (dy == 0) value_ = even ? UpLeft.Value() : DownLeft.Value();
    if (even && dy == 1) value_ = DownLeft.Value();
    if (!even && dy == -1) value_ = UpLeft.Value();
  }
}

// The position 0 to 5 of a direction clockwise from Up; 6 for anything that is not one direction.
inline int DirectionIndex(int directionValue) {
  if (!HexDirection(directionValue).IsSingle()) return 6;
  return std::countr_zero(static_cast<unsigned>(directionValue));
}
inline int DirectionIndex(HexDirection direction) { return DirectionIndex(direction.Value()); }
// The direction at position i clockwise from Up; None from 6 on, Up for a negative i.
HexDirection DirectionFromIndex(int index);

// The 60-degree sector that starts at the direction's side-ray and turns clockwise:
// Up "Up-Right", Up-Right "Right", ..., Up-Left "Up-Left"; "None" otherwise.
CharString SectorName(HexDirection direction);
