#include "kvb/src/view/hexinfo/RatingText.h"

#include <algorithm>

namespace {
constexpr int kBestRating = 6;
}

char RatingLetter(int value) { return static_cast<char>('G' - std::clamp(value, 0, kBestRating)); }

std::string QualityText(int rating) {
  return std::string(1, RatingLetter(rating)) + std::string(std::max(0, rating - kBestRating), '+');
}
