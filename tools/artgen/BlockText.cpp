/*
 * Draws short texts on a canvas from a built-in table of block letters. A character is looked up
 * by its exact code, so small letters have no glyph, and its set bits become filled squares.
 */
#include "tools/artgen/BlockText.h"

#include <map>
#include <vector>

namespace {

// 3 x 5 block letters, one row of three bits per entry, top row first.
const std::map<char, std::vector<int>>& Glyphs() {
  // Built at the first call and shared afterwards. Each entry needs five rows, since the drawing
  // loop reads five without checking.
  static const std::map<char, std::vector<int>> glyphs{
      {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
      {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
      {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
      {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
      {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
      {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
      {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
      {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
      {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}},
      {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}},
      {'/', {1, 1, 2, 4, 4}}, {'|', {2, 2, 2, 2, 2}},
  };
  return glyphs;
}

}  // namespace

bool HasGlyph(char c) { return Glyphs().count(c) != 0; }

void BlockText(Canvas& canvas, const std::string& text, int centreX, int centreY, int block, Colour colour) {
  // A character takes three blocks and a gap of one, with no gap after the last: two characters at
  // block 2 are 2 * 4 * 2 - 2 = 14 pixels wide.
  const int width = static_cast<int>(text.size()) * 4 * block - block;
  int x = centreX - width / 2;
  const int top = centreY - 5 * block / 2;
  for (const char c : text) {
    if (const auto glyph = Glyphs().find(c); glyph != Glyphs().end()) {
      for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
          // The highest of the three bits is the left column: the top row of A is 2, binary 010,
          // which fills only the middle block.
          if (glyph->second[row] & (4 >> column)) {
            canvas.FillRect(x + column * block, top + row * block, block, block, colour);
          }
        }
      }
    }
    // Moves on even when no glyph was found, which leaves the gap and keeps the centring right.
    x += 4 * block;
  }
}
