/*
 * Turns and names directions through their position 0 to 5 clockwise from Up. DirectionIndex gives
 * 6 for anything that is not one direction, so the lookups test the index before they touch the
 * text table.
 */
#include "kvb/src/Units/map/HexDirection.h"

#include <array>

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

HexDirection& HexDirection::Next() {
  // Nothing stops at None here: a further step gives 128, which IsValid accepts, so a loop must
  // end at 64.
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
  // A C++ remainder keeps the sign of a negative sum, hence the added 6: Up (0) turned by -1 gives
  // -1, then 5, Up-Left.
  const int turned = ((index + steps) % 6 + 6) % 6;
  return DirectionFromIndex(turned);
}

bool HexDirection::IsSameOrNextClockwise(HexDirection other) const {
  return IsSingle() && other.IsSingle() && (other == *this || other == Clockwise());
}

CharString HexDirection::Name(NameForm form) const {
  const int index = DirectionIndex(value_);
  if (index > kLastIndex) return "None";
  return form == NameForm::Short ? kTexts[index].shortName : kTexts[index].name;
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
