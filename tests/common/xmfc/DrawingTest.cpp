/*
 * Checks the drawing classes by painting small bitmaps and reading single pixels back, with strong
 * colours that show which source a pixel came from. Device contexts are kept in inner blocks so
 * that they let go of their bitmaps before the pixels are read. The pool of memory contexts is
 * shared by the whole program, so its tests drain it first. The last tests cover the busy cursor
 * and the message pump.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include "common/xmfc/DrawingHelpers.h"
#include "common/xmfc/MemoryDcPool.h"
#include "common/xmfc/MessagePump.h"
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/XCBackingDC.h"
#include "common/xmfc/XCBitmap.h"
#include "common/xmfc/XCMemoryDC.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WxPrinting.h"

namespace {

// The pixel's own colour, whatever a mask says of it.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
  // Converting a masked bitmap can change the colour of its masked pixels, so the mask is taken
  // off a copy first.
  wxBitmap unmasked(bitmap);
  unmasked.SetMask(nullptr);
  const wxImage image = unmasked.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxBitmap Filled(int width, int height, const wxColour& colour) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  return bitmap;
}

// An 8 x 8 sprite: a one-pixel frame of the border colour around a square of the centre colour.
wxBitmap FramedSprite(const wxColour& border, const wxColour& centre) {
  wxBitmap sprite = Filled(8, 8, border);
  wxMemoryDC dc(sprite);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(centre));
  // With no pen, the rectangle covers pixels 1 to 6 in both directions and leaves rows and columns
  // 0 and 7 in the border colour.
  dc.DrawRectangle(1, 1, 6, 6);
  return sprite;
}

TEST(MemoryDcPoolTest, ContextsComeBackInTheOrderTheyWereReturned) {
  MemoryDcPool& pool = MemoryDcPool::Instance();
  // Idle contexts from earlier tests would upset both the counts and the order checked below.
  pool.Drain();
  const std::size_t created = pool.CreatedCount();
  const wxMemoryDC* first = nullptr;
  const wxMemoryDC* second = nullptr;
  {
    XCMemoryDC a;
    XCMemoryDC b;
    first = &a.Dc();
    second = &b.Dc();
  }  // b goes back first, then a
  EXPECT_EQ(pool.IdleCount(), 2u);
  XCMemoryDC c;
  XCMemoryDC d;
  // The context returned first is handed out first: b is destroyed before a, so c gets the one
  // that b had.
  EXPECT_EQ(&c.Dc(), second);
  EXPECT_EQ(&d.Dc(), first);
  // Only a and b caused new contexts; c and d reused them.
  EXPECT_EQ(pool.CreatedCount(), created + 2);
}

TEST(MemoryDcPoolTest, ReturnedContextHoldsNoBitmapOfItsLastOwner) {
  // With the pool empty, the context that the owner returns is the one the next user gets.
  MemoryDcPool::Instance().Drain();
  {
    // Declared before the owner, so the bitmap still exists when the context goes back to the
    // pool.
    const wxBitmap picture = Filled(10, 10, *wxRED);
    XCMemoryDC owner;
    // SelectObject takes a non-const reference, hence the cast.
    owner->SelectObject(const_cast<wxBitmap&>(picture));
  }
  XCMemoryDC next;
  EXPECT_FALSE(next->GetSelectedBitmap().IsOk());
}

TEST(XCBackingDCTest, SavedRectangleGoesBackToItsPlace) {
  wxBitmap picture = FramedSprite(*wxBLUE, *wxGREEN);  // green inside a blue frame
  wxMemoryDC screen(picture);
  XCBackingDC backing(screen, 4, 4);
  // The backing has nothing to restore until a rectangle has been copied into it.
  EXPECT_FALSE(backing.IsValid());
  backing.CopyFrom(screen, wxRect(0, 0, 4, 4));  // the top-left corner, frame and all
  EXPECT_TRUE(backing.IsValid());

  screen.SetBackground(*wxWHITE_BRUSH);
  screen.Clear();
  // No position is passed: the backing remembers where its rectangle came from.
  backing.BlitTo(screen);
  // The bitmap is taken out of the context before its pixels are read.
  screen.SelectObject(wxNullBitmap);
  EXPECT_EQ(PixelAt(picture, 0, 0), *wxBLUE);
  EXPECT_EQ(PixelAt(picture, 2, 2), *wxGREEN);
  EXPECT_EQ(PixelAt(picture, 5, 5), *wxWHITE);  // outside the saved rectangle
}

// Draws the sprite over a red background, shows the result and returns it.
wxBitmap DrawOverRed(XCBitmap& sprite, const char* screenshot) {
  wxBitmap target = Filled(8, 8, *wxRED);
  {
    wxMemoryDC dc(target);
    sprite.Draw(dc, wxRect(0, 0, 8, 8), wxPoint(0, 0));
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Sprite", wxDefaultPosition, wxSize(200, 120));
  // Enlarged eight times for the screenshot only; the caller gets the 8 x 8 bitmap.
  new wxStaticBitmap(frame, wxID_ANY, wxBitmap(target.ConvertToImage().Scale(64, 64)));
  frame->Show();
  EXPECT_FALSE(SaveScreenshot(*frame, screenshot).empty());
  frame->Destroy();
  return target;
}

TEST(XCBitmapTest, TopLeftColourIsTransparent) {
  XCBitmap sprite(FramedSprite(*wxBLUE, *wxGREEN));
  EXPECT_EQ(sprite.TransparentColour(), *wxBLUE);
  const wxBitmap drawn = DrawOverRed(sprite, "sprite-blue-frame");
  EXPECT_EQ(PixelAt(drawn, 0, 0), *wxRED);
  // A frame pixel away from the corner: the corner supplies the colour, but transparency applies
  // wherever that colour occurs.
  EXPECT_EQ(PixelAt(drawn, 7, 3), *wxRED);
  EXPECT_EQ(PixelAt(drawn, 3, 3), *wxGREEN);
}

TEST(XCBitmapTest, BlackTopLeftMakesEveryBlackPixelTransparentAndKeepsThePicture) {
  wxBitmap picture = FramedSprite(*wxBLACK, *wxWHITE);
  {
    wxMemoryDC dc(picture);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawPoint(4, 4);  // a black pixel inside the white square
  }
  XCBitmap sprite(picture);
  const wxBitmap drawn = DrawOverRed(sprite, "sprite-black-frame");
  EXPECT_EQ(PixelAt(drawn, 0, 0), *wxRED);
  EXPECT_EQ(PixelAt(drawn, 4, 4), *wxRED);
  EXPECT_EQ(PixelAt(drawn, 3, 3), *wxWHITE);
  // Drawing with transparency must leave the sprite's own picture as it was, including the black
  // pixels that were not drawn.
  EXPECT_EQ(PixelAt(sprite.Image(), 4, 4), *wxBLACK);
  EXPECT_EQ(PixelAt(sprite.Image(), 3, 3), *wxWHITE);
}

TEST(DrawingHelpersTest, BlitRectCopiesOrFillsWithoutASource) {
  wxBitmap target = Filled(10, 10, *wxRED);
  wxBitmap source = Filled(10, 10, *wxBLUE);
  {
    wxMemoryDC to(target);
    wxMemoryDC from(source);
    EXPECT_TRUE(BlitRect(to, wxRect(0, 0, 3, 3), &from, wxPoint(5, 5), wxCOPY));
    // Clearing and setting need no source: they fill the rectangle with black and white.
    EXPECT_TRUE(BlitRect(to, wxRect(3, 0, 3, 3), nullptr, wxPoint(), wxCLEAR));
    EXPECT_TRUE(BlitRect(to, wxRect(6, 0, 3, 3), nullptr, wxPoint(), wxSET));
    // Copying does need a source, so the call is refused and the area stays red, as the pixel at
    // (1, 6) shows.
    EXPECT_FALSE(BlitRect(to, wxRect(0, 5, 3, 3), nullptr, wxPoint(), wxCOPY));
  }
  EXPECT_EQ(PixelAt(target, 1, 1), *wxBLUE);
  EXPECT_EQ(PixelAt(target, 4, 1), *wxBLACK);
  EXPECT_EQ(PixelAt(target, 7, 1), *wxWHITE);
  EXPECT_EQ(PixelAt(target, 1, 6), *wxRED);
}

TEST(DrawingHelpersTest, BitmapSizeOfAnEmptyBitmapIsZero) {
  // An empty wxBitmap has no size to ask for, so the helpers answer 0 themselves.
  EXPECT_EQ(BitmapWidth(wxBitmap()), 0);
  EXPECT_EQ(BitmapHeight(wxBitmap()), 0);
  EXPECT_EQ(BitmapWidth(Filled(30, 20, *wxRED)), 30);
  EXPECT_EQ(BitmapHeight(Filled(30, 20, *wxRED)), 20);
}

TEST(DrawingHelpersTest, NewFontTakesFaceSizeWeightAndStyle) {
  // Weight 700 becomes wxWidgets' bold, and the negative height must still give a positive pixel
  // size. A font described by its face name alone gets normal weight.
  const std::unique_ptr<wxFont> font = NewFont(
      {.faceName = "Liberation Serif", .height = -16, .weight = 700, .family = wxFONTFAMILY_ROMAN, .italic = true,
       .underline = true});
  ASSERT_TRUE(font->IsOk());
  EXPECT_EQ(font->GetFaceName(), "Liberation Serif");
  EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(font->GetUnderlined());
  EXPECT_FALSE(font->GetStrikethrough());
  EXPECT_GT(font->GetPixelSize().y, 0);
  EXPECT_EQ(NewFont({.faceName = "Liberation Sans"})->GetWeight(), wxFONTWEIGHT_NORMAL);
}

TEST(WaitCursorTest, RestoresOnceAndLeavesOuterWaitsAlone) {
  // wxWidgets counts nested busy cursors. The outer wait makes 1 and the object 2, so the first
  // Restore goes back to 1. If the second Restore or the destructor counted down again, the outer
  // wait would end early.
  wxBeginBusyCursor();  // an outer wait that outlives the object
  {
    WaitCursor wait;
    EXPECT_TRUE(wxIsBusy());
    wait.Restore();
    wait.Restore();
  }
  EXPECT_TRUE(wxIsBusy());
  wxEndBusyCursor();
  EXPECT_FALSE(wxIsBusy());
}

TEST(MessagePumpTest, HandlesEveryWaitingEvent) {
  int handled = 0;
  // CallAfter only queues the function, so both calls wait until the pump runs, and one call of it
  // must handle them both.
  wxTheApp->CallAfter([&handled] { ++handled; });
  wxTheApp->CallAfter([&handled] { ++handled; });
  PumpMessages();
  EXPECT_EQ(handled, 2);
}

}  // namespace
