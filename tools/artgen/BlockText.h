#pragma once

#include <string>

#include "tools/artgen/Canvas.h"

// Capital letters, digits and a few signs in 3 x 5 blocks.
bool HasGlyph(char c);
// Writes the text centred on the point, each block `block` pixels square; a blank or a
// character without a glyph leaves a gap.
void BlockText(Canvas& canvas, const std::string& text, int centreX, int centreY, int block, Colour colour);
