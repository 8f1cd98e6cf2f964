/*
 * Rewrites one order-of-battle line as text. WithKindPicture splits it into token spans, finds the
 * tag, and uses PictureField to reach the picture token; for a U line CombatUnitPicture turns the
 * type letter into a kind. Only that token is replaced, so the line's other characters and spacing
 * stay as they were.
 */
#include "tools/oobpictures/OobLinePicture.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/UnitType.h"

namespace {

// Where each blank-separated token of a line starts and how long it is.
using TokenSpans = std::vector<std::pair<std::size_t, std::size_t>>;

TokenSpans Tokens(const std::string& line) {
  TokenSpans spans;
  std::size_t at = line.find_first_not_of(" \t");
  while (at != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t", at);
    spans.emplace_back(at, (end == std::string::npos ? line.size() : end) - at);
    // After the last token end is npos; searching from there also yields npos, which ends the
    // loop.
    at = line.find_first_not_of(" \t", end);
  }
  return spans;
}

// The picture field's place after the tag, by tag.
std::optional<std::size_t> PictureField(char tag) {
  switch (tag) {
    case 'U': return 4;
    case 'S': return 1;
    case 'G':
    case 'H': return 6;
    default: return std::nullopt;
  }
}

}  // namespace

UnitPicture CombatUnitPicture(const std::string& letter) {
  const UnitType* type = FindUnitType(CharString(letter.c_str()));
  if (type == nullptr || type->arm == kArmInfantry) {
    return type != nullptr && type->Has(kUnitLight) ? UnitPicture::Archers : UnitPicture::Foot;
  }
  return type->arm == kArmCavalry ? UnitPicture::Horse : UnitPicture::Guns;
}

std::string WithKindPicture(const std::string& line) {
  const TokenSpans tokens = Tokens(line);
  // A line may start with its nation's name before the tag.
  std::size_t tagAt = 0;
  if (!tokens.empty() && tokens[0].second > 1) tagAt = 1;
  if (tagAt >= tokens.size() || tokens[tagAt].second != 1) return line;
  const char tag = line[tokens[tagAt].first];
  const std::optional<std::size_t> field = PictureField(tag);
  // Fields count from 0 after the tag: for a U line with no nation name the picture is token 0 + 1
  // + 4 = 5.
  if (!field || tagAt + 1 + *field >= tokens.size()) return line;
  const auto [at, length] = tokens[tagAt + 1 + *field];
  if (line.compare(at, length, "0") != 0) return line;
  UnitPicture kind = UnitPicture::Ships;
  if (tag == 'S') kind = UnitPicture::Wagons;
  if (tag == 'U') {
    // The check that token tagAt + 5 exists already covers tagAt + 3.
    const auto [letterAt, letterLength] = tokens[tagAt + 3];
    kind = CombatUnitPicture(line.substr(letterAt, letterLength));
  }
  std::string rewritten = line;
  rewritten.replace(at, length, std::to_string(FirstUnitPicture(kind)));
  return rewritten;
}
