#include "kvb/src/view/window/LineBatch.h"

#include <algorithm>
#include <cstddef>

#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// How far past its end points a line's pixels may reach: the pen's round cap, the half
// pixel a pen of odd width is moved by and the blended pixel beside it, for pens up to
// three pixels wide.
constexpr int kReach = 4;

}  // namespace

// The scan converter computes a row of pixels in one step or in sub-rows depending on every
// edge of the path in that row, which changes the blend by a level: lines that share a row
// of pixels go into different paths. That also keeps lines that touch apart.
std::vector<int> LineBatch::PathOfEachLine() const {
  int top = lines_.front().from.y;
  int bottom = top;
  for (const Line& line : lines_) {
    top = std::min({top, line.from.y, line.to.y});
    bottom = std::max({bottom, line.from.y, line.to.y});
  }
  // One more than the latest path of a line reaching each row; 0 where none does.
  std::vector<int> reached(static_cast<std::size_t>(bottom - top + 2 * kReach + 1), 0);
  std::vector<int> paths;
  paths.reserve(lines_.size());
  for (const Line& line : lines_) {
    const auto first = reached.begin() + (std::min(line.from.y, line.to.y) - top);
    const auto last = reached.begin() + (std::max(line.from.y, line.to.y) - top + 2 * kReach + 1);
    const int path = *std::max_element(first, last);
    std::fill(first, last, path + 1);
    paths.push_back(path);
  }
  return paths;
}

// The lines are stroked a path at a time, the lines of a path that reach the edge of what
// the context paints each on its own: the edge cuts a stroke that crosses it a level
// differently when the stroke holds more lines. A context with a clip strokes every line on
// its own, the clip having edges inside it.
void LineBatch::Stroke(wxDC& dc) {
  if (lines_.empty()) return;
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  const wxRect painted(dc.DeviceToLogical(0, 0), dc.GetSize());
  wxRect clip;
  const bool clipped = dc.GetClippingBox(clip) && clip != painted;
  if (graphics == nullptr || clipped) {
    for (const Line& line : lines_) DrawOnItsOwn(dc, line);
    lines_.clear();
    return;
  }
  const wxRect inside = wxRect(painted).Deflate(kReach);
  const auto reachesEdge = [&inside](const Line* line) {
    return !inside.Contains(line->from.x, line->from.y) || !inside.Contains(line->to.x, line->to.y);
  };
  for (const std::vector<const Line*>& lines : LinesOfEachPath()) {
    wxGraphicsPath stroke = graphics->CreatePath();
    for (const Line* line : lines) {
      if (reachesEdge(line)) continue;
      stroke.MoveToPoint(line->from.x, line->from.y);
      stroke.AddLineToPoint(line->to.x, line->to.y);
    }
    graphics->StrokePath(stroke);
    for (const Line* line : lines) {
      if (reachesEdge(line)) DrawOnItsOwn(dc, *line);
    }
  }
  lines_.clear();
}

std::vector<std::vector<const LineBatch::Line*>> LineBatch::LinesOfEachPath() const {
  const std::vector<int> paths = PathOfEachLine();
  std::vector<std::vector<const Line*>> linesOfPath(
      static_cast<std::size_t>(*std::max_element(paths.begin(), paths.end()) + 1));
  for (std::size_t i = 0; i < lines_.size(); ++i) linesOfPath[static_cast<std::size_t>(paths[i])].push_back(&lines_[i]);
  return linesOfPath;
}

void LineBatch::DrawOnItsOwn(wxDC& dc, const Line& line) {
  dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
}
