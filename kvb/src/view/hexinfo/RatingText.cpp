#include "kvb/src/view/hexinfo/RatingText.h"

#include <algorithm>

namespace {
constexpr int kBestRating = 6;
// More signs than this would not fit the line; a rating from a damaged file could ask for
// billions of them.
constexpr int kMostPlusSigns = 10;
}

char RatingLetter(int value) { return static_cast<char>('G' - std::clamp(value, 0, kBestRating)); }

std::string QualityText(int rating) {
  return std::string(1, RatingLetter(rating)) + std::string(std::clamp(rating - kBestRating, 0, kMostPlusSigns), '+');
}
