/*
 * Converts between single row characters and the numbers they stand for. The writer side forms a
 * candidate code, refuses it unless it is printable and, for variants and levels, decodes it again
 * and compares. A value that would read back differently thus gives no character.
 */
#include "kvb/src/Units/mapfile/MapRowEncoding.h"

namespace {

constexpr char kChosenByView = 'X';
constexpr int kAllSides = 63;

// Rows hold printable characters only, so that the scrambler can pass them.
bool IsPrintable(int code) {
  return code >= ' ' && code <= '~';
}

}  // namespace

int ArtVariantFromCharacter(char c) {
  return c == kChosenByView ? -1 : c - '0';
}

std::optional<char> CharacterOfArtVariant(int artVariant) {
  if (artVariant == -1) return kChosenByView;
  const int code = artVariant + '0';
  // Codes 32 to 126 hold variants -16 to 78. Variant 40 falls on code 88, "X", which reads back as
  // -1, so the comparison refuses it.
  if (!IsPrintable(code) || ArtVariantFromCharacter(static_cast<char>(code)) != artVariant) return std::nullopt;
  return static_cast<char>(code);
}

int LevelFromCharacter(char c, int levelEncoding) {
  if (levelEncoding == 2) return c - 33;
  if (c >= '0' && c <= '9') return c - '0';
  return c - 87;
}

std::optional<char> CharacterOfLevel(int level, int levelEncoding) {
  if (level < 0) return std::nullopt;
  const int code = levelEncoding == 2 ? level + 33 : level < 10 ? level + '0' : level + 87;
  // Tilde, 126, is the last printable code, so the highest level is 93 under encoding 2 and 39
  // otherwise.
  if (!IsPrintable(code) || LevelFromCharacter(static_cast<char>(code), levelEncoding) != level) return std::nullopt;
  return static_cast<char>(code);
}

std::optional<DirectionSet> DirectionSetFromCharacter(char c) {
  const int value = c - ' ';
  if (value < 0 || value > kAllSides) return std::nullopt;
  return DirectionSet(value);
}

std::optional<char> CharacterOfDirectionSet(DirectionSet sides) {
  if (sides.Bits() < 0 || sides.Bits() > kAllSides) return std::nullopt;
  return static_cast<char>(sides.Bits() + ' ');
}
