/*
 * Keeps yes-or-no sight results in a hash map under a key packed from both end hexes, and drops
 * those that a change on the map may have made stale. Refresh has to run before a rebuild's Find
 * and Remember calls: it compares the new hex states with those of the previous call, then stores
 * them for the next comparison.
 */
#include "kvb/src/rules/SightLineMemo.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kCoordinateBits = 16;
constexpr std::uint64_t kCoordinateMask = (1u << kCoordinateBits) - 1;

HexCoor FromKey(std::uint64_t key, int shift) {
  return {static_cast<int>((key >> (shift + kCoordinateBits)) & kCoordinateMask),
          static_cast<int>((key >> shift) & kCoordinateMask)};
}

}  // namespace

// Direction counts: (1, 2) to (3, 4) gives 0x0001000200030004, and the way back is a separate
// entry, since eye and target heights may differ. Coordinates must fit in 16 bits.
std::uint64_t SightLineMemo::Key(HexCoor from, HexCoor to) {
  const auto part = [](int value) { return static_cast<std::uint64_t>(value) & kCoordinateMask; };
  return part(from.x) << 48 | part(from.y) << 32 | part(to.x) << 16 | part(to.y);
}

void SightLineMemo::Refresh(std::vector<std::uint32_t> hexStates, int width, int height, const HeightValues& heights,
                            int visibility) {
  if (width != width_ || height != height_ || !(heights == heights_) || visibility != visibility_ ||
      hexStates.size() != hexStates_.size()) {
    lines_.clear();
  } else {
    std::vector<HexCoor> changed;
    // Stops at the 65th change, which is enough to know that the limit is passed.
    for (std::size_t i = 0; i < hexStates.size() && changed.size() <= kMaxChangedHexes; ++i) {
      // With a height of 10, index 23 is hex (2, 3).
      if (hexStates[i] != hexStates_[i]) changed.emplace_back(static_cast<int>(i) / height, static_cast<int>(i) % height);
    }
    if (changed.size() > kMaxChangedHexes) {
      lines_.clear();
    } else if (!changed.empty()) {
      ForgetLinesNear(changed);
    }
  }
  hexStates_ = std::move(hexStates);
  width_ = width;
  height_ = height;
  heights_ = heights;
  visibility_ = visibility;
}

void SightLineMemo::ForgetLinesNear(const std::vector<HexCoor>& hexes) {
  std::erase_if(lines_, [&](const auto& line) {
    const HexCoor from = FromKey(line.first, 32);
    const HexCoor to = FromKey(line.first, 0);
    const int minX = std::min(from.x, to.x) - 1, maxX = std::max(from.x, to.x) + 1;
    const int minY = std::min(from.y, to.y) - 1, maxY = std::max(from.y, to.y) + 1;
    return std::any_of(hexes.begin(), hexes.end(), [&](HexCoor hex) {
      return hex.x >= minX && hex.x <= maxX && hex.y >= minY && hex.y <= maxY;
    });
  });
}

std::optional<bool> SightLineMemo::Find(HexCoor from, HexCoor to) const {
  const auto found = lines_.find(Key(from, to));
  if (found == lines_.end()) return std::nullopt;
  return found->second;
}

void SightLineMemo::Remember(HexCoor from, HexCoor to, bool visible) {
  // A full memo is emptied whole; the lost lines only have to be traced again.
  if (lines_.size() >= kMaxLines) lines_.clear();
  lines_[Key(from, to)] = visible;
}

void SightLineMemo::Clear() {
  lines_.clear();
  hexStates_.clear();
  visibility_ = -1;
}
