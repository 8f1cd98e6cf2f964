#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"

class wxBitmap;
class wxImage;

// The pixels of an art sheet as the graphics renderer blends them (colour premultiplied by
// alpha), so that cells can be laid over a picture in memory with the same result to the
// pixel as the renderer's own copy: the renderer's blend rounds as done here.
class SheetPixels {
public:
  // Reads the sheet back from the renderer: drawn on black it gives the premultiplied
  // colour, drawn on white one minus the alpha besides.
  explicit SheetPixels(const wxBitmap& sheet);

  // Lays the source rectangle of the sheet over the opaque RGB picture with its top-left
  // corner at corner (the picture's pixels); what falls outside the sheet or the picture
  // is left out.
  void BlendOver(wxImage& picture, const MapRect& source, MapPoint corner) const;

private:
  struct Pixel {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
  };

  // A run of a row's pixels that are all opaque or all partly clear; the wholly clear
  // pixels between runs are left out.
  struct Run {
    int begin;
    int end;
    bool opaque;
  };

  void FindRuns();
  // Blends the run's pixels between the columns left and right over the picture's data,
  // where the row's pixel 0 falls on the picture's pixel under.
  void BlendRun(const Run& run, int y, int left, int right, unsigned char* data, std::ptrdiff_t under) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  std::vector<unsigned char> opaqueColours_;  // each pixel's colour as three bytes, for copying opaque runs
  std::vector<Run> runs_;                     // row by row, left to right
  std::vector<std::size_t> rowRuns_;          // where each row's runs start in runs_, and one past the last row
};
