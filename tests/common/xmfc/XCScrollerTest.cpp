/*
 * Checks a scrolling view end to end with a test view that keeps its picture in a back buffer. On
 * a move the scroller asks the view to shift its content and redraw the uncovered strip, or to
 * redraw everything. The test view records these requests and can paint the expected picture
 * afresh for comparison with the buffer. The fixture starts each test at column 3, row 2 with
 * empty records. Moves come from direct calls, scroll bar events and auto-scroll timer ticks.
 */
#include "common/xmfc/XCScroller.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "common/addons/AutoScrollPause.h"
#include "common/addons/Callback.h"
#include "common/xmfc/MessagePump.h"
#include "tests/common/xmfc/PaintedScreenshot.h"
#include "tests/support/WxPrinting.h"

namespace {

// Ten by eight cells of 40 x 30 make a view of 400 x 240 pixels.
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;
constexpr int kColumnsShown = 10;
constexpr int kRowsShown = 8;

// Every cell of the grid has its own colour, so a picture tells where it was drawn from.
wxColour CellColour(int column, int row) {
  // Red encodes the column and green the row. With 20 columns and 16 rows they reach 191 and 155,
  // so no value overflows. Blue alternates so that neighbours differ clearly.
  return wxColour(20 + column * 9, 20 + row * 9, (column + row) % 2 ? 220 : 90);
}

// A view over a 20 x 16 grid that keeps its picture in a back buffer, as the map view
// does, and records what it was asked to draw.
class GridView : public XCScroller {
public:
  explicit GridView(wxWindow* parent)
      : XCScroller(parent), buffer_(kColumnsShown * kCellWidth, kRowsShown * kCellHeight, 24) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.DrawBitmap(buffer_, 0, 0);
    });
  }

  void ScrollContentX(int pixels) override { Shift(pixels, 0); }
  void ScrollContentY(int pixels) override { Shift(0, pixels); }
  void RedrawScrolledStripX(int pixels) override {
    // A negative shift moves the content left and uncovers the right edge: -40 gives a strip at x
    // = 360, 40 wide. A positive shift uncovers the left edge.
    DrawCells(pixels < 0 ? wxRect(Width() + pixels, 0, -pixels, Height()) : wxRect(0, 0, pixels, Height()));
  }
  void RedrawScrolledStripY(int pixels) override {
    // The same rule downwards: a negative shift uncovers the bottom, a positive one the top.
    DrawCells(pixels < 0 ? wxRect(0, Height() + pixels, Width(), -pixels) : wxRect(0, 0, Width(), pixels));
  }
  void RedrawView() override {
    ++wholeRedraws;
    // Passes false so that a full redraw is counted in wholeRedraws and does not appear among the
    // strips.
    DrawCells(wxRect(0, 0, Width(), Height()), false);
  }

  // The picture the buffer should hold at the current position.
  wxImage Expected() const {
    // Painted from Column() and Row() alone, never from the buffer, so a wrong shift or strip
    // shows up as differing pixels.
    wxBitmap picture(Width(), Height(), 24);
    wxMemoryDC dc(picture);
    PaintCells(dc, wxRect(0, 0, Width(), Height()));
    // The bitmap has to leave the drawing context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return picture.ConvertToImage();
  }
  wxImage Buffer() const { return buffer_.ConvertToImage(); }

  std::vector<wxRect> strips;
  int wholeRedraws = 0;

private:
  int Width() const { return buffer_.GetWidth(); }
  int Height() const { return buffer_.GetHeight(); }

  void Shift(int dx, int dy) {
    // The shift draws from a copy, because source and target overlap within the same buffer. The
    // uncovered strip keeps its old pixels until it is redrawn.
    const wxBitmap before = buffer_.GetSubBitmap(wxRect(0, 0, Width(), Height()));
    wxMemoryDC dc(buffer_);
    dc.DrawBitmap(before, dx, dy);
  }

  void DrawCells(const wxRect& area, bool isStrip = true) {
    if (isStrip) strips.push_back(area);
    wxMemoryDC dc(buffer_);
    PaintCells(dc, area);
  }

  void PaintCells(wxDC& dc, const wxRect& area) const {
    // All visible cells are drawn each time, but the clip lets only the given area change. A strip
    // in the wrong place therefore leaves stale pixels for the comparison to find.
    const wxDCClipper clip(dc, area);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int x = 0; x < kColumnsShown; ++x) {
      for (int y = 0; y < kRowsShown; ++y) {
        dc.SetBrush(wxBrush(CellColour(Column() + x, Row() + y)));
        dc.DrawRectangle(x * kCellWidth, y * kCellHeight, kCellWidth, kCellHeight);
      }
    }
  }

  wxBitmap buffer_;
};

// Counts differing pixels. Both pictures must have the same size, since the loops follow the first
// one only.
int Differences(const wxImage& a, const wxImage& b) {
  int count = 0;
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) {
      count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
               a.GetBlue(x, y) != b.GetBlue(x, y);
    }
  }
  return count;
}

// Cells of the picture whose centre does not show the cell's colour for the view at
// (column, row). The centres stay clear of the bars the toolkit may lay over the edges.
int WrongCells(const wxImage& picture, int column, int row) {
  int wrong = 0;
  for (int x = 0; x < kColumnsShown; ++x) {
    for (int y = 0; y < kRowsShown; ++y) {
      const int px = x * kCellWidth + kCellWidth / 2;
      const int py = y * kCellHeight + kCellHeight / 2;
      wrong += wxColour(picture.GetRed(px, py), picture.GetGreen(px, py), picture.GetBlue(px, py)) !=
               CellColour(column + x, row + y);
    }
  }
  return wrong;
}

class XCScrollerTest : public ::testing::Test {
protected:
  XCScrollerTest() : frame_(new wxFrame(nullptr, wxID_ANY, "Scroller")), view_(new GridView(frame_)) {}

  // The view fills the frame; its edge and bars are measured once it is shown with its
  // ranges, and the frame then grows so that the view shows exactly the grid's cells.
  void SetUp() override {
    const wxSize wanted(kColumnsShown * kCellWidth, kRowsShown * kCellHeight);
    // The range is the grid size less the cells shown: 20 - 10 = 10 columns, and 16 - 8 = 8 rows
    // below.
    view_->SetHorizontalScale(kCellWidth, 20 - kColumnsShown);
    view_->SetVerticalScale(kCellHeight, 16 - kRowsShown);
    frame_->SetClientSize(wanted);
    frame_->Show();
    PumpMessages();
    // Adds what edge and bars took away: if the view came out 384 wide, the frame would be asked
    // for 400 + 400 - 384 = 416.
    frame_->SetClientSize(wanted + wanted - view_->GetClientSize());
    PumpMessages();
    ASSERT_EQ(view_->GetClientSize(), wanted);
    // The scales are given again now that the view has its final size.
    view_->SetHorizontalScale(kCellWidth, 20 - kColumnsShown);
    view_->SetVerticalScale(kCellHeight, 16 - kRowsShown);
    view_->ScrollTo(3, 2);
    // The scroll to the starting cell is itself a move, so its records are dropped.
    view_->strips.clear();
    view_->wholeRedraws = 0;
  }
  ~XCScrollerTest() override {
    // Full screen and pause are switched off while the view still exists, even if a test ended
    // early.
    view_->SetFullScreen(false);
    view_->SetPause(false);
    frame_->Destroy();
  }

  // The position matters only for the thumb events; the others work from where the view stands.
  void SendScroll(wxEventType type, int orientation, int position = 0) {
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(view_);
    view_->ProcessWindowEvent(event);
  }

  wxFrame* frame_;
  GridView* view_;
};

TEST_F(XCScrollerTest, OneLineScrollRedrawsOnlyTheUncoveredStrip) {
  // The buffer must be right beforehand, or the comparisons after each step would prove nothing.
  ASSERT_EQ(view_->wholeRedraws, 0);
  ASSERT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);

  view_->LineRight();
  ASSERT_EQ(view_->strips.size(), 1u);
  // One column to the right uncovers the last column: x = 360, 40 wide, over the full height of
  // 240.
  EXPECT_EQ(view_->strips[0], wxRect((kColumnsShown - 1) * kCellWidth, 0, kCellWidth, kRowsShown * kCellHeight));
  EXPECT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);

  view_->LineUp();
  ASSERT_EQ(view_->strips.size(), 2u);
  // One row up uncovers the top row, 400 x 30.
  EXPECT_EQ(view_->strips[1], wxRect(0, 0, kColumnsShown * kCellWidth, kCellHeight));
  EXPECT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);
  EXPECT_EQ(view_->wholeRedraws, 0);
  EXPECT_EQ(view_->Column(), 4);
  EXPECT_EQ(view_->Row(), 1);

  // The window shows what the buffer holds.
  const std::string shot = PaintedScreenshot(*view_, "scroller-one-line");
  ASSERT_FALSE(shot.empty());
  const wxImage shown(shot);
  ASSERT_EQ(shown.GetSize(), view_->Expected().GetSize());
  EXPECT_EQ(WrongCells(shown, 4, 1), 0);
}

TEST_F(XCScrollerTest, DiagonalStepAndRedrawWholeModeRedrawEverything) {
  // One step on both axes from (3, 2) would uncover two strips, so one full redraw is expected
  // instead.
  view_->ScrollTo(4, 3);
  EXPECT_EQ(view_->wholeRedraws, 1);
  EXPECT_TRUE(view_->strips.empty());
  EXPECT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);

  view_->SetRedrawWholeView(true);
  // A single line step would normally redraw a strip; the mode set above turns it into a full
  // redraw.
  view_->LineDown();
  EXPECT_EQ(view_->wholeRedraws, 2);
  EXPECT_TRUE(view_->strips.empty());
  EXPECT_EQ(view_->Row(), 4);
}

TEST_F(XCScrollerTest, ScrollBarRequestsMoveThePositionWithinTheRange) {
  struct Case {
    wxEventType type;
    int orientation;
    int position;
    int column, row;
  };
  // The cases build on each other, so their order matters. From column 3 a line leads to 4, and a
  // page of ten would lead to 14 but stops at 10.
  const Case cases[] = {
      {wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, 0, 4, 2},
      {wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, 0, 10, 2},  // a page of ten, held at the range
      {wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, 0, 0, 2},
      {wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 6, 0, 6},
      {wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 7, 0, 7},
      {wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, 0, 0, 8},
      {wxEVT_SCROLLWIN_PAGEUP, wxVERTICAL, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SendScroll(c.type, c.orientation, c.position);
    EXPECT_EQ(view_->Column(), c.column);
    EXPECT_EQ(view_->Row(), c.row);
    // The visible scroll bars must follow the position as well.
    EXPECT_EQ(view_->GetScrollPos(wxHORIZONTAL), c.column);
    EXPECT_EQ(view_->GetScrollPos(wxVERTICAL), c.row);
  }
  EXPECT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);
}

TEST_F(XCScrollerTest, ThumbTrackingOffIgnoresTheDrag) {
  view_->SetThumbTracking(false);
  SendScroll(wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 8);
  EXPECT_EQ(view_->Column(), 3);
  // The drag was ignored, but letting go of the thumb still moves the view.
  SendScroll(wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 8);
  EXPECT_EQ(view_->Column(), 8);
}

TEST_F(XCScrollerTest, ObserverHearsEveryChangeOfPosition) {
  struct Counter {
    void Count() { ++calls; }
    int calls = 0;
  } counter;
  view_->SetScrollObserver(std::make_unique<ClassCallbackk<Counter>>(&counter, &Counter::Count));
  view_->LineLeft();
  view_->ScrollTo(9, 7);
  view_->ScrollTo(9, 7);  // no move, no call
  SendScroll(wxEVT_SCROLLWIN_TOP, wxVERTICAL);
  // The line step, the first ScrollTo and the jump to the top count. A ScrollTo that moves both
  // axes is one call.
  EXPECT_EQ(counter.calls, 3);
  // The observer points at the local counter, so it is removed before the counter goes out of
  // scope while the view lives on.
  view_->SetScrollObserver(nullptr);
}

TEST_F(XCScrollerTest, NegativeRangePullsThePositionBack) {
  view_->SetHorizontalScale(kCellWidth, -5);
  EXPECT_EQ(view_->Columns().Range(), 0);
  EXPECT_EQ(view_->Column(), 0);
}

TEST_F(XCScrollerTest, FullScreenScrollsLeftAtTheScreenCornerUntilColumnZeroUnlessPaused) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(0, 0);
  // The pointer moves asynchronously, so this waits in steps of 10 ms, for 50 rounds at most.
  for (int round = 0; round < 50 && wxGetMousePosition() != wxPoint(0, 0); ++round) {
    PumpMessages();
    wxMilliSleep(10);
  }
  ASSERT_EQ(wxGetMousePosition(), wxPoint(0, 0));

  view_->OnTimer(XCScroller::kAutoScrollTimer);
  EXPECT_EQ(view_->Column(), 3);  // not in full screen: no auto-scroll

  view_->SetFullScreen(true);
  view_->SetPause(true);
  view_->OnTimer(XCScroller::kAutoScrollTimer);
  EXPECT_EQ(view_->Column(), 3);
  view_->SetPause(false);
  // Three ticks take column 3 to 0, and the two extra ones must leave it there.
  for (int tick = 0; tick < 5; ++tick) view_->OnTimer(XCScroller::kAutoScrollTimer);
  EXPECT_EQ(view_->Column(), 0);
  EXPECT_EQ(view_->Row(), 2);  // the corner never scrolls up
  EXPECT_EQ(Differences(view_->Buffer(), view_->Expected()), 0);
}

}  // namespace
