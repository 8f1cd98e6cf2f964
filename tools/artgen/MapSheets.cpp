/*
 * Paints the map view's sheets cell by cell and writes them as PNG files, several at a time.
 * WriteMapSheets lists a job per layout and season, and its threads take jobs from a shared
 * counter until the list is used up. Each job runs PaintMapSheet, which makes its own canvas, cuts
 * it into cells and hands them to PaintCell, where the layout's kind and style and the cell's row
 * choose the painter. Painters run on several threads at once, so they must not keep unguarded
 * shared state.
 */
#include "tools/artgen/MapSheets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SheetLayout.h"
#include "tools/artgen/FigureArt.h"
#include "tools/artgen/MapSheetPainting.h"
#include "tools/artgen/SheetCanvas.h"
#include "tools/artgen/SheetCell.h"

namespace map_sheet {
namespace {

// The table is built once, even when several threads ask first, and lives until the program ends,
// so the reference stays valid. A season outside the table takes the nearest entry: -1 gives the
// common palette, 9 the last one.
const Palette& SeasonPalette(int season) {
  static const std::array<Palette, kSeasonCount> kPalettes{{
      {{118, 160, 82}, {176, 150, 98}, {40, 96, 44}, {214, 196, 104}, {58, 104, 178}, {120, 168, 214}},
      {{236, 240, 244}, {196, 204, 214}, {96, 120, 104}, {226, 226, 216}, {70, 110, 160}, {150, 180, 210}},
      {{208, 218, 226}, {170, 180, 196}, {84, 104, 96}, {200, 204, 200}, {176, 206, 230}, {206, 226, 240}},
      {{170, 150, 72}, {150, 112, 70}, {176, 92, 30}, {196, 140, 60}, {64, 98, 150}, {128, 160, 196}},
      {{214, 192, 128}, {188, 148, 96}, {120, 124, 60}, {226, 206, 140}, {84, 120, 168}, {150, 184, 206}},
  }};
  return kPalettes[std::clamp(season, 0, kSeasonCount - 1)];
}

// The shades of the map view in the last row of "2DFeatures" and "3DGround", beside the
// blocked ground of column 0: columns 1 and 2 the highlight shade over unlit hexes (on the
// raised sheet only over the top face), 3 night, 4 dawn, 5 dusk. They are see-through.
constexpr int kShadeRow = 16;

// The column test also guards PaintShade, which uses the column less one as an index into five
// shades.
bool IsShadeCell(const Cell& cell, const SheetLayout& layout) {
  const bool shadeSheet = layout.kind == SheetKind::Ground ? layout.style == "raised"
                                                           : layout.kind == SheetKind::Features && layout.style == "2D";
  return shadeSheet && cell.row == kShadeRow && cell.column >= 1 && cell.column <= 5;
}

// The canvas stores the alpha instead of blending it, so the finished PNG itself is see-through
// here.
void PaintShade(SheetCanvas& canvas, const Cell& cell, bool raised) {
  struct Shade {
    Colour colour;
    std::uint8_t alpha;
  };
  static constexpr Shade kShades[] = {
      {{0, 0, 0}, 120}, {{0, 0, 0}, 120}, {{12, 16, 56}, 150}, {{92, 70, 140}, 100}, {{140, 70, 30}, 100}};
  const Shade& shade = kShades[cell.column - 1];
  if (!raised) {
    canvas.FillPolygon(CellHex(cell, 1.0), shade.colour, shade.alpha);
    return;
  }
  const RaisedHex hex = RaisedHexOf(cell);
  canvas.FillPolygon(hex.face, shade.colour, shade.alpha);
  // Columns 1 and 2 stop at the top face; the night, dawn and dusk shades also cover the skirt.
  if (cell.column >= 3) canvas.FillPolygon(hex.skirt, shade.colour, shade.alpha);
}

void PaintCell(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  // Shade cells lie inside ordinary ground and feature sheets, so they must be caught before the
  // switch, which would paint terrain there. Of the ground sheets just the raised one passes the
  // test, so the kind alone tells PaintShade which shape to use.
  if (IsShadeCell(cell, layout)) {
    PaintShade(canvas, cell, layout.kind == SheetKind::Ground);
    return;
  }
  switch (layout.kind) {
    case SheetKind::Ground: PaintGround(canvas, cell, layout, palette); return;
    case SheetKind::Features:
      if (layout.style == "3D") {
        // The raised features stand on a face centred 85 pixels down the 140-pixel cell;
        // rows 4 and 5 hold the villages crossed by roads.
        if (cell.row >= 4) {
          PaintRaisedBetweenRoads(canvas, cell, Feature::Village, 85, palette);
        } else {
          PaintRaisedFeature(canvas, cell, RaisedFeatureRow(cell.row), 85, palette);
        }
      } else {
        PaintFlatFeature(canvas, cell, FlatFeatureRow(cell.row), palette);
      }
      return;
    case SheetKind::Trees: {
      // Forest rows 0 and 2-4 (crossed by roads), orchard rows 1 and 5. The plain rows are
      // drawn a ground offset above the hex centre, so their face centre lies 62 pixels down
      // the 94-pixel cell; the road-crossed rows are centred on the hex, face centre mid-cell.
      const Feature trees = cell.row == 1 || cell.row == 5 ? Feature::Orchard : Feature::Forest;
      if (cell.row >= 2) {
        PaintRaisedBetweenRoads(canvas, cell, trees, 47, palette);
      } else {
        PaintRaisedFeature(canvas, cell, trees, 62, palette);
      }
      return;
    }
    case SheetKind::Water: PaintRaisedHex(canvas, cell, cell.row == 0 ? palette.water : palette.shallow); return;
    case SheetKind::RoadSet: PaintRoadSet(canvas, cell, layout); return;
    case SheetKind::Hexsides: PaintHexside(canvas, cell, palette); return;
    case SheetKind::ShoreEdges:
      if (layout.style == "3D") {
        PaintRaisedShore(canvas, layout);
      } else {
        PaintFlatShore(canvas, cell);
      }
      return;
    case SheetKind::Bridge: PaintBridge(canvas, cell); return;
    case SheetKind::Watercourse: PaintWatercourse(canvas, cell, layout, palette); return;
    case SheetKind::RaisedHexside: PaintRaisedHexside(canvas, cell); return;
    case SheetKind::Fords: PaintFord(canvas, cell); return;
    case SheetKind::SlopeSides: PaintSlope(canvas, cell, layout); return;
    case SheetKind::Symbols:
      // PaintSymbol3D is tried on the 3D sheet alone; where it returns false the cell falls back
      // to the flat counter.
      if (layout.style != "3D" || !PaintSymbol3D(canvas, cell)) PaintCounter(canvas, cell, layout);
      return;
    // The first letter of the style becomes a number counted from zero, so a style starting with
    // "c" passes 2.
    case SheetKind::Figures: PaintFigure3D(canvas, cell, layout.style[0] - 'a', layout.rows); return;
    case SheetKind::Bases: PaintBase3D(canvas, cell, layout.rows); return;
    case SheetKind::Effect: PaintEffect(canvas, cell, layout); return;
    case SheetKind::Structure: PaintStructure(canvas, cell); return;
  }
}

// One sheet to paint in one season. The layout is borrowed, so it must outlive the threads that
// work on the job.
struct Job {
  const SheetLayout* layout;
  int season;
};

}  // namespace
}  // namespace map_sheet

SheetCanvas PaintMapSheet(const SheetLayout& layout, int season) {
  SheetCanvas canvas(layout.Width(), layout.Height());
  const map_sheet::Palette& palette = map_sheet::SeasonPalette(season);
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // Cells sit where the view looks for them: at the scaled "100" positions, truncated.
      const int left = layout.Scale(column * layout.baseCellWidth);
      const int top = layout.Scale(row * layout.baseCellHeight);
      // Width and height are the distance to the next cell's truncated edge, not a scaled size, so
      // neighbours meet without gap or overlap. Edges at 0, 37.5 and 75 become 0, 37 and 75,
      // giving widths of 37 and 38. The last value numbers the cells row by row: row 2, column 3
      // of a six-column sheet is 15.
      const Cell cell{static_cast<double>(left),
                      static_cast<double>(top),
                      static_cast<double>(layout.Scale((column + 1) * layout.baseCellWidth) - left),
                      static_cast<double>(layout.Scale((row + 1) * layout.baseCellHeight) - top),
                      column,
                      row,
                      row * layout.columns + column};
      map_sheet::PaintCell(canvas, cell, layout, palette);
    }
  }
  return canvas;
}

void WriteMapSheets(const std::filesystem::path& home) {
  std::vector<map_sheet::Job> jobs;
  for (const SheetLayout& layout : MapSheetLayouts()) {
    // Every layout gets its common sheet as season 0; the seasonal ones add a job for each further
    // season.
    jobs.push_back({&layout, 0});
    if (!layout.seasonal) continue;
    for (int season = 1; season < kSeasonCount; ++season) jobs.push_back({&layout, season});
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    // The atomic increment hands each index to one thread alone, so no sheet is painted twice. The
    // job list is complete before the threads start and is not changed afterwards, so it is read
    // without a lock.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      // An exception that left a worker's function would end the whole program. It is kept for the
      // caller instead, and the thread goes on with the next sheet.
      try {
        const map_sheet::Job& job = jobs[i];
        const std::filesystem::path folder = home / "Map" / std::string(*SeasonFolder(job.season));
        PaintMapSheet(*job.layout, job.season).WritePng(folder / (job.layout->name + ".png"));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        // Later failures are dropped, so the caller sees the first one recorded.
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  // Counting starts at 1 because the calling thread does a share of the work itself: four threads
  // mean three workers.
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must end before it returns. After
  // the joins, failure can be read without the lock.
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}
