#pragma once

#include <algorithm>

#include "kvb/src/view/RgbColour.h"

// x * y / 255 rounded as the graphics renderer rounds it where it lays a picture over
// another.
inline unsigned RendererMultiply(unsigned x, unsigned y) {
  const unsigned t = x * y + 0x80;
  return (t + (t >> 8)) >> 8;
}

// x * y / 255 rounded as the renderer rounds it where it fills a shape in an opaque colour
// (a line's stroke): a level lower than RendererMultiply now and then.
inline unsigned StrokeMultiply(unsigned x, unsigned y) {
  const unsigned t = x * y + 0x7f;
  return (t + (t >> 8)) >> 8;
}

// Lays a colour premultiplied by its alpha over an opaque RGB pixel as the renderer blends
// it, to the level.
inline void BlendPremultiplied(unsigned red, unsigned green, unsigned blue, unsigned alpha, unsigned char* under) {
  if (alpha == 0) return;
  if (alpha == 255) {
    under[0] = static_cast<unsigned char>(red);
    under[1] = static_cast<unsigned char>(green);
    under[2] = static_cast<unsigned char>(blue);
    return;
  }
  const unsigned rest = 255u - alpha;
  under[0] = static_cast<unsigned char>(std::min(255u, red + RendererMultiply(under[0], rest)));
  under[1] = static_cast<unsigned char>(std::min(255u, green + RendererMultiply(under[1], rest)));
  under[2] = static_cast<unsigned char>(std::min(255u, blue + RendererMultiply(under[2], rest)));
}

// Lays an opaque colour over an opaque RGB pixel by so much (0 to 255) of it as a stroke
// covers, as the renderer blends the stroke, to the level.
inline void BlendStroke(RgbColour colour, unsigned coverage, unsigned char* under) {
  const unsigned rest = 255u - coverage;
  const auto channel = [coverage, rest](int over, unsigned char& pixel) {
    pixel = static_cast<unsigned char>(
        std::min(255u, StrokeMultiply(static_cast<unsigned>(over), coverage) + StrokeMultiply(pixel, rest)));
  };
  channel(colour.red, under[0]);
  channel(colour.green, under[1]);
  channel(colour.blue, under[2]);
}
