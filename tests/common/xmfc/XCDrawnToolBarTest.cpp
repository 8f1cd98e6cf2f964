/*
 * Checks a toolbar that draws its buttons from one picture strip with a rest row above a pressed
 * row. The strip made here gives every cell its own colour, so a screenshot tells which cell was
 * drawn where. The fixture puts the bar in a frame that answers its update events and records its
 * commands. Tests set the buttons first, then size and show the bar, and then send mouse events or
 * take a picture.
 */
#include "common/xmfc/XCDrawnToolBar.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "common/xmfc/MessagePump.h"
#include "tests/common/xmfc/PaintedScreenshot.h"
#include "tests/support/WxPrinting.h"

namespace {

constexpr int kButtons = 8;
// A 0 is a separator and uses up no strip cell, so entry index and picture number drift apart:
// entry 2 shows picture 1, entry 6 picture 4 and entry 9 picture 7.
const std::array<int, 10> kIds = {201, 0, 103, 301, 302, 0, 306, 307, 304, 305};

// Red carries the picture number, while green and blue tell the rest row from the pressed row.
wxColour RestColour(int image) {
  return wxColour(20 * image, 100, 50);
}

wxColour PressedColour(int image) {
  return wxColour(20 * image, 200, 150);
}

// A strip of 8 buttons of 50 x 32: each cell filled with its own rest and pressed colour.
wxBitmap Strip() {
  // Two rows of 32 pixels make the height of 64: rest pictures on top, pressed ones below.
  wxBitmap strip(kButtons * 50, 64, 24);
  wxMemoryDC dc(strip);
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (int image = 0; image < kButtons; ++image) {
    dc.SetBrush(wxBrush(RestColour(image)));
    dc.DrawRectangle(image * 50, 0, 50, 32);
    dc.SetBrush(wxBrush(PressedColour(image)));
    dc.DrawRectangle(image * 50, 32, 50, 32);
  }
  return strip;
}

// Sampling the middle keeps the result clear of anything drawn along a cell's border.
wxColour CentreOf(const wxImage& picture, const wxRect& rect) {
  const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  return wxColour(picture.GetRed(centre.x, centre.y), picture.GetGreen(centre.x, centre.y),
                  picture.GetBlue(centre.x, centre.y));
}

// A frame that checks button 103, disables button 301 and records the commands it gets.
class ToolFrame : public wxFrame {
public:
  ToolFrame() : wxFrame(nullptr, wxID_ANY, "Toolbar", wxDefaultPosition, wxSize(500, 140)) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, 103);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, 301);
    // Bound without an id, so a command from any button is recorded in the order it arrives.
    Bind(wxEVT_TOOL, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
  }
  std::vector<int> commands;
};

class XCDrawnToolBarTest : public ::testing::Test {
protected:
  XCDrawnToolBarTest() : frame_(new ToolFrame()), bar_(new XCDrawnToolBar(frame_, wxID_ANY, Strip())) {
    bar_->SetPosition(wxPoint(0, 0));
  }
  // Destroying the frame takes the bar with it, since the bar is its child.
  ~XCDrawnToolBarTest() override { frame_->Destroy(); }

  void Mouse(wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(bar_);
    bar_->ProcessWindowEvent(event);
  }
  // Half of a 50 x 32 cell is (25, 16), so index must name a button; a separator is narrower than
  // that offset.
  void Click(int index) {
    const wxPoint centre = bar_->ItemRect(index).GetPosition() + wxPoint(25, 16);
    Mouse(wxEVT_LEFT_DOWN, centre);
    Mouse(wxEVT_LEFT_UP, centre);
  }

  ToolFrame* frame_;
  XCDrawnToolBar* bar_;
};

TEST_F(XCDrawnToolBarTest, StripIsCutIntoCellsPerButton) {
  ASSERT_TRUE(bar_->SetButtons(kIds));
  EXPECT_EQ(bar_->CellSize(), wxSize(50, 32));
  EXPECT_EQ(bar_->ItemRect(0), wxRect(0, 0, 50, 32));
  EXPECT_EQ(bar_->ItemRect(1), wxRect(50, 0, XCDrawnToolBar::kDefaultSeparatorWidth, 32));
  // 50 for the first button plus the default separator width of 8.
  EXPECT_EQ(bar_->ItemRect(2).x, 58);

  // A refused list leaves the earlier ten entries in place.
  EXPECT_FALSE(bar_->SetButtons(std::array<int, 2>{0, 0}));  // nothing to cut the strip for
  EXPECT_EQ(bar_->EntryCount(), 10);
}

TEST_F(XCDrawnToolBarTest, ButtonsShowRestOrPressedCellsAndSeparatorsShowTheBackground) {
  ASSERT_TRUE(bar_->SetButtons(kIds));
  bar_->SetSeparatorWidth(12);
  bar_->SetWrapAfter(4, true);
  bar_->SetBackgroundFill(*wxWHITE);
  bar_->SetSize(bar_->GetBestSize());
  // Entries 0 to 4 form the first row and entries 5 to 9 the second. Each has four buttons and one
  // separator, so both are 212 wide, and two rows of 32 give the height.
  EXPECT_EQ(bar_->GetBestSize(), wxSize(4 * 50 + 12, 64));  // two rows of four buttons and a separator
  EXPECT_EQ(bar_->ItemRect(5), wxRect(0, 32, 12, 32));
  frame_->Show();
  // Fetches the checked and enabled states from the frame's handlers now instead of waiting for
  // idle time.
  bar_->UpdateWindowUI();
  EXPECT_TRUE(bar_->IsButtonChecked(2));
  EXPECT_FALSE(bar_->IsButtonEnabled(3));

  const std::string shot = PaintedScreenshot(*bar_, "drawn-toolbar");
  ASSERT_FALSE(shot.empty());
  const wxImage shown(shot);
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(0)), RestColour(0));
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(1)), *wxWHITE);  // a separator draws nothing from the strip
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(2)), PressedColour(1));  // checked
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(3)), RestColour(2));  // disabled: the rest picture
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(6)), RestColour(4));  // second row, after the wrap
  EXPECT_EQ(CentreOf(shown, bar_->ItemRect(9)), RestColour(7));
}

TEST_F(XCDrawnToolBarTest, ClicksSendTheButtonsCommandsUnlessDisabled) {
  ASSERT_TRUE(bar_->SetButtons(kIds));
  bar_->SetSize(bar_->GetBestSize());
  frame_->Show();
  bar_->UpdateWindowUI();
  Click(0);
  Click(3);  // disabled
  Click(9);
  // Pressed on entry 2 and released on entry 6: neither 103 nor 306 may be sent.
  Mouse(wxEVT_LEFT_DOWN, bar_->ItemRect(2).GetPosition() + wxPoint(5, 5));
  Mouse(wxEVT_LEFT_UP, bar_->ItemRect(6).GetPosition() + wxPoint(5, 5));  // released elsewhere
  Mouse(wxEVT_LEFT_DOWN, bar_->ItemRect(1).GetPosition() + wxPoint(2, 5));  // a separator
  Mouse(wxEVT_LEFT_UP, bar_->ItemRect(1).GetPosition() + wxPoint(2, 5));
  // Only the clicks on entries 0 and 9 get through.
  EXPECT_EQ(frame_->commands, (std::vector<int>{201, 305}));
}

// The Next button changes its command with the game's rules; separators stay separators.
TEST_F(XCDrawnToolBarTest, AButtonTakesANewCommandAndKeepsItsPicture) {
  ASSERT_TRUE(bar_->SetButtons(kIds));
  bar_->SetSize(bar_->GetBestSize());
  frame_->Show();
  bar_->SetEntryId(0, 202);
  // Giving a separator an id has no effect, so its id stays 0 below and the layout does not shift.
  bar_->SetEntryId(1, 77);
  EXPECT_EQ(bar_->EntryId(0), 202);
  EXPECT_EQ(bar_->EntryId(1), 0);
  EXPECT_EQ(bar_->ItemRect(0), wxRect(0, 0, 50, 32));
  Click(0);
  EXPECT_EQ(frame_->commands, std::vector<int>{202});
}

TEST_F(XCDrawnToolBarTest, ColourMapTurnsStripColoursIntoSystemColours) {
  // The fixture's bar makes way for one built with a colour map. bar_ must not be used after this,
  // so neither may Mouse or Click.
  bar_->Destroy();
  auto* mapped = new XCDrawnToolBar(frame_, wxID_ANY, Strip(),
                                    XCDrawnToolBar::ColourMap{RestColour(0), RestColour(2), PressedColour(0)});
  ASSERT_TRUE(mapped->SetButtons(kIds));
  mapped->SetSize(mapped->GetBestSize());
  frame_->Show();
  const wxImage shown(PaintedScreenshot(*mapped, "drawn-toolbar-mapped"));
  ASSERT_TRUE(shown.IsOk());
  // The first map colour becomes the button face and the second the highlight. Entry 3 is picture
  // 2, whose rest colour is the second one.
  EXPECT_EQ(CentreOf(shown, mapped->ItemRect(0)), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  EXPECT_EQ(CentreOf(shown, mapped->ItemRect(3)), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
  // Picture 3 is not in the map and keeps its own colour.
  EXPECT_EQ(CentreOf(shown, mapped->ItemRect(4)), RestColour(3));
}

}  // namespace
