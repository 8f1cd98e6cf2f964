#include "kvb/src/Units/map/HexDirection.h"

#include <array>
#include <cstdint>

#include "common/addons/CharString.h"

namespace {

struct DirectionTexts {
  const char* name;
  const char* shortName;
  const char* sectorName;
};

// Clockwise from Up, indexed by DirectionIndex.
constexpr std::array<DirectionTexts, 6> kTexts = {{
    {"Up", "U", "Up-Right"},
    {"Up-Right", "UR", "Right"},
    {"Down-Right", "DR", "Down-Right"},
    {"Down", "D", "Down-Left"},
    {"Down-Left", "DL", "Left"},
    {"Up-Left", "UL", "Up-Left"},
}};

constexpr int kLastIndex = 5;

}  // namespace

HexDirection::HexDirection(int x1, int y1, int x2, int y2) : value_(None.Value()) {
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

bool HexDirection::IsSingle() const {
  return DirectionIndex(value_) <= kLastIndex;
}

HexDirection& HexDirection::Next() {
  value_ *= 2;
  return *this;
}

HexDirection HexDirection::Clockwise() const {
  return Rotate(1);
}

HexDirection HexDirection::CounterClockwise() const {
  return Rotate(-1);
}

HexDirection HexDirection::Rotate(int steps) const {
  const int index = DirectionIndex(value_);
  if (index > kLastIndex) return None;
  const int turned = ((index + steps) % 6 + 6) % 6;
  return DirectionFromIndex(turned);
}

HexDirection HexDirection::Opposite() const {
  return IsSingle() ? Rotate(3) : None;
}

bool HexDirection::IsSameOrNextClockwise(HexDirection other) const {
  return IsSingle() && other.IsSingle() && (other == *this || other == Clockwise());
}

CharString HexDirection::Name(NameForm form) const {
  const int index = DirectionIndex(value_);
  if (index > kLastIndex) return "None";
  return form == NameForm::Short ? kTexts[index].shortName : kTexts[index].name;
}

int DirectionIndex(int directionValue) {
  for (int index = 0; index <= kLastIndex; ++index) {
    if (directionValue == 1 << index) return index;
  }
  return kLastIndex + 1;
}

HexDirection DirectionFromIndex(int index) {
  if (index < 0) return HexDirection::Up;
  if (index > kLastIndex) return HexDirection::None;
  return HexDirection(1 << index);
}

CharString SectorName(HexDirection direction) {
  const int index = DirectionIndex(direction);
  return index > kLastIndex ? "None" : kTexts[index].sectorName;
}
