// Lines stroked together as a batch, and lines laid over a picture in memory from stamps,
// paint what the same lines drawn one by one paint, to the pixel: where they cross, meet at
// their ends or leave the picture, in every pen the map uses; the stamps also at every slope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "kvb/src/view/window/LineBatch.h"
#include "kvb/src/view/window/LineStamps.h"
#include "kvb/src/view/window/WxColour.h"
#include "tests/kvb/src/view/DifferingPixels.h"

namespace {

constexpr int kSize = 120;
constexpr MapPoint kOrigin{10, 10};  // the picture's top-left corner in map pixels

struct Line {
  MapPoint from;
  MapPoint to;
};

// A picture whose every pixel differs from its neighbours, so that each blend shows.
wxBitmap Background() {
  wxImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) image.SetRGB(x, y, (x * 7 + y) % 256, (y * 5 + x * 3) % 256, (x * y) % 256);
  }
  return wxBitmap(image, 24);
}

wxImage Painted(const wxPen& pen, const std::vector<Line>& lines, bool batched) {
  wxBitmap picture = Background();
  {
    wxMemoryDC dc(picture);
    dc.SetDeviceOrigin(-kOrigin.x, -kOrigin.y);  // as the view paints map pixels
    dc.SetPen(pen);
    LineBatch batch;
    for (const Line& line : lines) {
      if (batched) {
        batch.Add(line.from, line.to);
      } else {
        dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
      }
    }
    batch.Stroke(dc);
  }
  return picture.ConvertToImage();
}

struct LineCase {
  const char* label;
  std::vector<Line> lines;
};

const std::vector<LineCase>& Cases() {
  static const std::vector<LineCase> cases{
      {"a hexagon's edges, meeting at their ends",
       {{{40, 30}, {50, 20}},
        {{50, 20}, {70, 20}},
        {{70, 20}, {80, 30}},
        {{80, 30}, {70, 40}},
        {{70, 40}, {50, 40}},
        {{50, 40}, {40, 30}}}},
      {"a star crossing at one point",
       {{{20, 20}, {100, 100}},
        {{100, 20}, {20, 100}},
        {{60, 10}, {60, 110}},
        {{10, 60}, {110, 60}},
        {{30, 15}, {90, 105}}}},
      {"the same line twice and a part of it", {{{15, 80}, {95, 50}}, {{15, 80}, {95, 50}}, {{35, 72}, {55, 65}}}},
      {"lines leaving the picture", {{{-20, 40}, {60, 5}}, {{100, 125}, {150, 20}}, {{0, 0}, {140, 140}}}},
      {"short parallel lines a pixel apart",
       {{{30, 90}, {60, 90}}, {{30, 91}, {60, 91}}, {{30, 93}, {60, 92}}, {{61, 90}, {70, 95}}}},
  };
  return cases;
}

TEST(LineBatchTest, BatchPaintsWhatLinesDrawnOneByOnePaint) {
  const wxPen pens[] = {wxPen(wxColour(0, 0, 0), 1), wxPen(wxColour(200, 200, 200), 1), wxPen(wxColour(115, 74, 0), 2),
                        wxPen(wxColour(85, 107, 47), 3)};
  for (const LineCase& lines : Cases()) {
    for (const wxPen& pen : pens) {
      SCOPED_TRACE(std::string(lines.label) + ", pen " + std::to_string(pen.GetWidth()));
      const wxImage oneByOne = Painted(pen, lines.lines, false);
      const wxImage batched = Painted(pen, lines.lines, true);
      EXPECT_GT(DifferingPixels(oneByOne, Background().ConvertToImage()), 0) << "no line shows";
      EXPECT_EQ(DifferingPixels(batched, oneByOne), 0);
    }
  }
}

// The lines drawn one by one where the picture reaches far past its edges; the part the
// picture shows. A picture's edge cuts a stroke that crosses it a level differently up to a
// few pixels from the edge, by the pen's width; a stamp is never cut.
wxImage DrawnOnAWiderPicture(const wxPen& pen, const std::vector<Line>& lines) {
  constexpr int kPast = 48;
  wxImage wider(kSize + 2 * kPast, kSize + 2 * kPast);
  wider.Paste(Background().ConvertToImage(), kPast, kPast);
  wxBitmap picture(wider, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetDeviceOrigin(kPast - kOrigin.x, kPast - kOrigin.y);
    dc.SetPen(pen);
    for (const Line& line : lines) dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
  }
  return picture.ConvertToImage().GetSubImage(wxRect(kPast, kPast, kSize, kSize));
}

wxImage Stamped(LineStamps& stamps, const std::vector<Line>& lines, RgbColour colour, int penWidth) {
  wxImage picture = Background().ConvertToImage();
  for (const Line& line : lines) stamps.Blend(picture, kOrigin, line.from, line.to, colour, penWidth);
  return picture;
}

// Lines from the middle to every third point of a square's edge, out and in: every slope in
// both directions, crossing one another where they meet.
std::vector<Line> Star() {
  std::vector<Line> lines;
  const MapPoint middle{70, 70};
  for (int step = -24; step <= 24; step += 3) {
    for (const MapPoint end : {MapPoint{middle.x + step, middle.y - 24}, MapPoint{middle.x + 24, middle.y + step}}) {
      lines.push_back({middle, end});
      lines.push_back({{2 * middle.x - end.x, 2 * middle.y - end.y}, middle});
    }
  }
  return lines;
}

TEST(LineStampsTest, StampedLinesShowAsLinesDrawnOneByOne) {
  std::vector<LineCase> cases = Cases();
  cases.push_back({"every slope from one point", Star()});
  cases.push_back({"a point", {{{60, 60}, {60, 60}}}});
  const RgbColour colours[] = {{50, 50, 50}, {211, 211, 211}, {115, 74, 0}, {0, 0, 0}, {255, 255, 255}};
  LineStamps stamps;
  for (const LineCase& lines : cases) {
    for (const RgbColour colour : colours) {
      for (const int penWidth : {1, 2, 3}) {
        SCOPED_TRACE(std::string(lines.label) + ", colour " + std::to_string(colour.red) + ", pen " +
                     std::to_string(penWidth));
        const wxImage oneByOne = DrawnOnAWiderPicture(wxPen(ToWxColour(colour), penWidth), lines.lines);
        EXPECT_GT(DifferingPixels(oneByOne, Background().ConvertToImage()), 0) << "no line shows";
        EXPECT_EQ(DifferingPixels(Stamped(stamps, lines.lines, colour, penWidth), oneByOne), 0);
      }
    }
  }
}

}  // namespace
