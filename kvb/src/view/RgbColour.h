#pragma once

// A colour the view's layers choose, each channel 0 to 255.
struct RgbColour {
  int red = 0;
  int green = 0;
  int blue = 0;

  bool operator==(const RgbColour&) const = default;
};
