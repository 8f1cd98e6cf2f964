#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

  static constexpr std::size_t kMaxCells = 4096;

  // A run of a row's pixels that are all opaque or all partly clear; the wholly clear
  // pixels between runs are left out.
  struct Run {
    int begin;
    int end;
    bool opaque;
  };

  // The part of a run inside a rectangle of the sheet: its first pixel and length.
  struct CellRun {
    int x;
    int y;
    int length;
    bool opaque;
  };
  using CellRuns = std::vector<CellRun>;

  // A cell's source rectangle, as a key of the prepared cells.
  struct CellKey {
    int left;
    int top;
    int right;
    int bottom;

    bool operator==(const CellKey&) const = default;
  };
  struct CellKeyHash {
    std::size_t operator()(const CellKey& key) const;
  };

  void FindRuns();
  // The runs' parts inside the rectangle, which lies inside the sheet, row by row.
  CellRuns RunsWithin(const MapRect& rectangle) const;
  // The runs of a cell inside the sheet, found at its first lay: the cells of a map repeat.
  const CellRuns& PreparedRuns(const MapRect& cell) const;
  // Lays the run's pixels over the picture's pixels from start.
  void LayRun(const CellRun& run, unsigned char* start) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  std::vector<unsigned char> opaqueColours_;  // each pixel's colour as three bytes, for copying opaque runs
  std::vector<Run> runs_;                     // row by row, left to right
  std::vector<std::size_t> rowRuns_;          // where each row's runs start in runs_, and one past the last row
  mutable std::unordered_map<CellKey, CellRuns, CellKeyHash> cells_;  // at most kMaxCells, all dropped when full
};
