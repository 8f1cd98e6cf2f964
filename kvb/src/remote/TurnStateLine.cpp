/*
 * Converts between a turn file's state line and its four values. ForWriter arranges the writer's
 * values for whoever opens the file next, Text prints them, and Parse splits a line into words and
 * checks each against the field table.
 */
#include "kvb/src/remote/TurnStateLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

struct FieldRange {
  const char* name;
  int min;
  int max;
};

// The order is that of the words in the line; Parse pairs word, range and value by index.
constexpr std::array<FieldRange, 4> kFields = {{
    {"hand-over flag", 0, 1},
    {"side", 0, 1},
    {"opponent's bid", TurnStateLine::kNoBid, TurnStateLine::kHighestBid},
    {"own bid", TurnStateLine::kNoBid, TurnStateLine::kHighestBid},
}};
constexpr std::size_t kRequiredFields = 2;

// The words are views into the text. Runs of blanks count as one separator, but a tab stays part
// of its word.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

std::optional<int> ParseField(std::string_view word, const FieldRange& field, std::string& why) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool whole = end == word.data() + word.size();
  // An integer too large for int passes this test and is reported as out of range below.
  if ((error != std::errc() && error != std::errc::result_out_of_range) || !whole) {
    why = std::string("the ") + field.name + " is not a number";
    return std::nullopt;
  }
  if (error == std::errc::result_out_of_range || value < field.min || value > field.max) {
    why = std::string("the ") + field.name + " is outside " + std::to_string(field.min) + " to " +
          std::to_string(field.max);
    return std::nullopt;
  }
  return value;
}

}  // namespace

TurnStateLine TurnStateLine::ForWriter(bool handOver, int localSide, int ownBid, int opponentBid) {
  // With local side 0, own bid 3 and opponent's bid 1, a hand-over gives "1 1 3 -1"; without one
  // the line is "0 0 1 3".
  if (handOver) return {true, 1 - localSide, ownBid, kNoBid};
  return {false, localSide, opponentBid, ownBid};
}

std::string TurnStateLine::Text() const {
  return std::to_string(handOver ? 1 : 0) + ' ' + std::to_string(side) + ' ' + std::to_string(opponentBid) + ' ' +
         std::to_string(ownBid);
}

std::optional<TurnStateLine> TurnStateLine::Parse(std::string_view text, std::string& why) {
  const std::vector<std::string_view> words = SplitWords(text);
  // The upper bound also keeps the indexes below inside both arrays.
  if (words.size() < kRequiredFields || words.size() > kFields.size()) {
    why = "the state line does not hold two to four numbers";
    return std::nullopt;
  }
  // Missing bids keep these defaults: "1 0" reads as a hand-over to side 0 without bids.
  std::array<int, kFields.size()> values = {0, 0, kNoBid, kNoBid};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::optional<int> value = ParseField(words[i], kFields[i], why);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return TurnStateLine{values[0] == 1, values[1], values[2], values[3]};
}
