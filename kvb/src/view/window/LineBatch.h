#pragma once

#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"

class wxDC;

// Lines of one pen stroked as a few paths instead of one stroke each: a stroke costs far
// more than the pixels of a short line. A line whose pixel rows meet those of a line added
// before it goes into a later path, so that where lines overlap they blend in the order they
// were added, as strokes one by one blend them; within a path no two lines share a row of
// pixels, so each line paints the pixels its own stroke paints.
class LineBatch {
public:
  void Add(MapPoint from, MapPoint to) { lines_.push_back({from, to}); }
  // Strokes the lines in the context's pen and forgets them.
  void Stroke(wxDC& dc);

private:
  struct Line {
    MapPoint from;
    MapPoint to;
  };

  // The path of each line, from 0: one past the latest path of the lines added before it
  // whose pixel rows it meets.
  std::vector<int> PathOfEachLine() const;
  // The lines grouped by path, each path's in the order they were added.
  std::vector<std::vector<const Line*>> LinesOfEachPath() const;
  static void DrawOnItsOwn(wxDC& dc, const Line& line);

  std::vector<Line> lines_;
};
