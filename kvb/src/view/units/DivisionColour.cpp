/*
 * Finds the division a counter belongs to and gives it a colour patch. The colour is computed from
 * the name alone, so equal names give equal colours and renaming a division changes its colour.
 * The patch's place depends only on the zoom and the counter's square.
 */
#include "kvb/src/view/units/DivisionColour.h"

#include <cstdint>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

const Item* DivisionOf(const Item& item) {
  for (const Item* above = item.Parent(); above != nullptr; above = above->Parent()) {
    // Smaller kinds are higher organisations, so this accepts a division or anything above it.
    if (above->Kind() <= ItemKind::Level3) return above;
  }
  return &item;
}

RgbColour DivisionColour(std::string_view name) {
  // Each byte paired with the next one; the last pairs with the terminating zero.
  std::uint32_t h = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint32_t c = static_cast<unsigned char>(name[i]);
    const std::uint32_t next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0u;
    h ^= c + 36u * next;
  }
  // Three base-6 digits of the hash. "AB" gives 2441 ^ 66 = 2507, so the digits are 3, 3, 5 and
  // the colour is (153, 153, 255).
  int r = static_cast<int>(h / 36 % 6);
  int g = static_cast<int>(h / 6 % 6);
  int b = static_cast<int>(h % 6);
  // No digit exceeds 3 here, so adding one stays within 0 to 5. An empty name hashes to 0 and
  // gives (51, 51, 51).
  if (r + g + b <= 3) {
    ++r;
    ++g;
    ++b;
  }
  return {51 * r, 51 * g, 51 * b};
}

RgbColour DivisionColour(const Item& organization) { return DivisionColour(std::string_view(organization.Name().c_str())); }

MapRect DivisionColourRect(int zoom, int left, int top, int size) {
  const auto rect = [](int x, int y, int width, int height) { return MapRect{x, y, x + width, y + height}; };
  switch (zoom) {
    case kZoom2DExtremeOut: return rect(left + 11, top + 10, 2, 9);
    case kZoom2DOut: return rect(left + 5, top + 5, 3, 21);
    case kZoom2DNormal: return rect(left + 11, top + 10, 6, 42);
    case kZoom3DOut: return rect(left + size / 3 - 3, top + size / 3 - 1, size / 2 - 2, size / 2 - 2);
    default: return rect(left + size / 3 - 5, top + size / 3 - 1, size / 2 - 2, size / 2 - 2);
  }
}
