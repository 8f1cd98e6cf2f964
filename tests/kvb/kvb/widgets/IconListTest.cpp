/*
 * Shows two icon lists in a real frame and checks them by simulated input, by their row and
 * selection calls, and by the colours in saved pictures. The fixture builds a game with one stack,
 * sets the shared symbol sheet, fills both lists and records the selection and double-click events
 * of the single-selection one. Tests act through the pointer or keys, wait with PumpUntil until
 * the list has caught up, and then take a picture. Pixel checks compare exact colours, so they
 * read places where plain background, highlight or text colour is expected.
 */
#include "kvb/kvb/widgets/IconList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "common/xmfc/MessagePump.h"
#include "kvb/kvb/widgets/UnitList.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/view/window/SheetImage.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WaitUntil.h"

namespace {

constexpr HexCoor kStackHex{2, 3};

// A list over its own copies of units, every second row greyed: as the dialogs' lists that
// keep one unit per row.
class GreyedRowsList : public IconList {
public:
  // The member is a list by value, so the rows refer to this copy and not to the game's stack.
  GreyedRowsList(wxWindow* parent, const LinkedList<MapUnit>& units)
      : IconList(parent, wxID_ANY, Selection::Multiple), units_(units) {}
  const MapUnit* UnitAt(int row) const override { return RowUnit(units_, row); }
  // Rows count from 0, so 1 and 3 are greyed while 0, 2 and 4 are not.
  bool IsGreyed(int row) const override { return row % 2 == 1; }

private:
  LinkedList<MapUnit> units_;
};

// Events are pumped before each look at the condition, because simulated input changes a list only
// once its events have been handled.
template <typename Condition>
bool PumpUntil(Condition condition) {
  return WaitUntil([&] {
    PumpMessages();
    return condition();
  });
}

// A frame with the unit list of one hex (single selection) over a list of greyed rows
// (multiple selection), both on the generated symbol sheet. The hex holds a disordered
// leader, a disordered and a formed infantry unit, cavalry and a gun; the unit list has one
// row more than the stack, and each list is tall enough to show all its rows.
class IconListTest : public ::testing::Test {
protected:
  // The order matters: the sheet is set before any list exists to paint with it, the rows are
  // added before the frame is shown, and the closing pump lets the window lay itself out and paint
  // before a test clicks or takes a picture.
  IconListTest() {
    builder_.Unit(oob::kVane, kStackHex, {.state = kDisordered})
        .Unit(oob::kSpearmen, kStackHex, {.state = kDisordered})
        .Unit(oob::kArchers, kStackHex)
        .Unit(oob::kBorderHorse, kStackHex, {.facing = HexDirection::DownRight})
        .Unit(oob::kMangonel, kStackHex);
    game_ = builder_.Build();
    // A PNG keeps its own transparency, as the program loads it.
    sheet_ = SheetImage::Load(std::string(FWN_GAME_HOME) + "/Map/2DSymbols50a.png", false);
    // Hands over a plain pointer shared by the lists; sheet_ keeps the ownership and must outlive
    // its use.
    IconList::SetSymbolSheet(sheet_.get());

    frame_ = new wxFrame(nullptr, wxID_ANY, "Icon lists", wxPoint(40, 40), wxSize(420, 520));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    units_ = new UnitList(frame_, wxID_ANY, *game_);
    greyed_ = new GreyedRowsList(frame_, game_->unitStacks.At(kStackHex.x, kStackHex.y));
    sizer->Add(units_, 1, wxEXPAND | wxALL, 4);
    sizer->Add(greyed_, 1, wxEXPAND | wxALL, 4);
    frame_->SetSizer(sizer);
    for (const MapUnit& unit : game_->unitStacks.At(kStackHex.x, kStackHex.y)) {
      units_->AddRow(unit.item->Name().str());
      greyed_->AddRow(unit.item->Name().str());
    }
    // Row 5 has text but no unit behind it, since the stack fills rows 0 to 4. It shows what
    // painting and selection do past the end of the stack.
    units_->AddRow("A row without a unit");
    units_->SetHex(kStackHex);
    units_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { selections_.push_back(event.GetSelection()); });
    units_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) { doubleClicks_.push_back(event.GetSelection()); });
    frame_->Show();
    frame_->Raise();
    PumpMessages();
  }

  // Destroy only schedules a top-level window for deletion, so the pump lets it go while the game
  // and the sheet are still alive. The shared sheet pointer is cleared last, before sheet_ frees
  // the image it points to.
  ~IconListTest() override {
    frame_->Destroy();
    PumpMessages();
    IconList::SetSymbolSheet(nullptr);
  }

  // The middle of a row's text area, on the screen.
  wxPoint RowPoint(const IconList& list, int row, int x = 100) const {
    // Counts from the top of the client area, so it holds only while the list is not scrolled.
    // With rows 20 pixels high, row 2 gives y = 2 * 20 + 10 = 50.
    return list.ClientToScreen(wxPoint(x, row * list.RowHeight() + list.RowHeight() / 2));
  }

  // Control is pressed after the move and released after the click, so it is held for just that
  // click and does not leak into later input. Other modifiers are ignored.
  void ClickRow(const IconList& list, int row, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator pointer;
    pointer.MouseMove(RowPoint(list, row));
    if (modifiers & wxMOD_CONTROL) pointer.KeyDown(WXK_CONTROL);
    pointer.MouseClick();
    if (modifiers & wxMOD_CONTROL) pointer.KeyUp(WXK_CONTROL);
  }

  // What the list shows, saved under the name for a person to look at.
  wxImage Picture(IconList& list, const std::string& name) {
    const std::string path = SaveScreenshot(list, name);
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns an image.
    EXPECT_FALSE(path.empty()) << name;
    return wxImage(path, wxBITMAP_TYPE_PNG);
  }

  GameBuilder builder_;
  // The unit list is built on this game, so it has to stay alive until the frame is gone.
  std::unique_ptr<Control> game_;
  std::unique_ptr<SheetImage> sheet_;
  // The toolkit owns the frame and, through it, both lists; these pointers are never deleted here.
  wxFrame* frame_ = nullptr;
  UnitList* units_ = nullptr;
  GreyedRowsList* greyed_ = nullptr;
  std::vector<int> selections_;
  std::vector<int> doubleClicks_;
};

wxColour At(const wxImage& picture, int x, int y) {
  return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

wxColour Highlight() { return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT); }
wxColour HighlightText() { return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT); }

// Whether any pixel of the row's band between the two columns has the colour.
bool RowShows(const wxImage& picture, const IconList& list, int row, int fromX, int toX, const wxColour& colour) {
  // Both ranges leave out their end, so neighbouring rows share no pixels and toX may equal the
  // picture's width. The match is exact: one pixel in the pure colour is enough, and blended glyph
  // edges do not count.
  for (int y = row * list.RowHeight(); y < (row + 1) * list.RowHeight(); ++y) {
    for (int x = fromX; x < toX; ++x) {
      if (At(picture, x, y) == colour) return true;
    }
  }
  return false;
}

TEST_F(IconListTest, RowsShowTheStackInOrderAndRowsPastItStayBlank) {
  ASSERT_NE(sheet_, nullptr) << "the build paints the symbol sheet into the game home";
  const LinkedList<MapUnit>& stack = game_->unitStacks.At(kStackHex.x, kStackHex.y);
  EXPECT_EQ(units_->UnitAt(0), &stack.Head()->value);
  // The stack counts its units from 1 and the list its rows from 0, so row 4 is the fifth unit.
  EXPECT_EQ(units_->UnitAt(4), &stack.At(5)->value);
  EXPECT_EQ(units_->UnitAt(5), nullptr);
  EXPECT_EQ(units_->UnitAt(-1), nullptr) << "no row before the first names the stack's last unit";
  EXPECT_GE(units_->RowHeight(), 14);

  const wxImage picture = Picture(*units_, "icon-list-unit-rows");
  const wxColour background = units_->GetBackgroundColour();
  const wxColour text = units_->GetForegroundColour();
  EXPECT_TRUE(RowShows(picture, *units_, 0, 32, 200, text)) << "the leader's name";
  // Columns 0 to 25 belong to the icon, and 32 to 57 hold the marker at the start of the text
  // area.
  EXPECT_FALSE(RowShows(picture, *units_, 1, 0, 25, wxColour(200, 30, 30))) << "the marker stays off the icon";
  EXPECT_TRUE(RowShows(picture, *units_, 1, 32, 57, wxColour(200, 30, 30))) << "the disorder marker";
  // The leader was built disordered too, so this tests that leaders are exempt, not that the
  // marker is missing for want of disorder.
  EXPECT_FALSE(RowShows(picture, *units_, 0, 32, 57, wxColour(200, 30, 30))) << "a leader shows no marker";
  EXPECT_FALSE(RowShows(picture, *units_, 5, 0, picture.GetWidth(), text)) << "the row without a unit shows no text";

  // A default hex holds no stack for the list to show. The six rows remain, but without units they
  // paint no text.
  units_->SetHex(HexCoor());
  const wxImage noHex = Picture(*units_, "icon-list-no-hex");
  for (int row = 0; row < units_->RowCount(); ++row) {
    EXPECT_FALSE(RowShows(noHex, *units_, row, 0, noHex.GetWidth(), text)) << "row " << row;
  }
  EXPECT_EQ(At(noHex, 10, units_->RowHeight() / 2), background);
}

TEST_F(IconListTest, ClicksAndKeysMoveTheSelectionWhichHighlightsOnlyTheText) {
  ClickRow(*units_, 2);
  ASSERT_TRUE(PumpUntil([&] { return units_->GetSelection() == 2; })) << units_->GetSelection();
  EXPECT_EQ(selections_, std::vector<int>{2});
  const wxImage picture = Picture(*units_, "icon-list-row-2-selected");
  // Halfway down row 2. Subtracting one row height from it below lands in the middle of row 1.
  const int middle = 2 * units_->RowHeight() + units_->RowHeight() / 2;
  const wxColour background = units_->GetBackgroundColour();
  // Four pixels from the right edge is past the end of the name, so the sample hits the fill and
  // not a letter.
  EXPECT_EQ(At(picture, picture.GetWidth() - 4, middle), Highlight()) << "the text area takes the highlight colour";
  EXPECT_TRUE(RowShows(picture, *units_, 2, 32, 200, HighlightText())) << "and its text the highlight text colour";
  EXPECT_EQ(At(picture, 1, middle), background) << "the icon's place is not";
  EXPECT_EQ(At(picture, picture.GetWidth() - 4, middle - units_->RowHeight()), background) << "the row above is not";

  wxUIActionSimulator keys;
  // The keys go to the list that the click gave the focus to. Each one is waited for, so the next
  // starts from a settled selection.
  keys.Char(WXK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return units_->GetSelection() == 3; })) << units_->GetSelection();
  keys.Char(WXK_END);
  ASSERT_TRUE(PumpUntil([&] { return units_->GetSelection() == 5; })) << units_->GetSelection();
  const wxImage blank = Picture(*units_, "icon-list-blank-row-selected");
  // The selection does sit on row 5, as the wait has just shown; only its painting is left out.
  EXPECT_EQ(At(blank, blank.GetWidth() - 4, 5 * units_->RowHeight() + units_->RowHeight() / 2), background)
      << "a row without a unit shows no selection";
  keys.Char(WXK_HOME);
  ASSERT_TRUE(PumpUntil([&] { return units_->GetSelection() == 0; })) << units_->GetSelection();
  // One event for the click and one for each key, in order. The check comes before the double
  // click, which may add a selection event of its own.
  EXPECT_EQ(selections_, (std::vector<int>{2, 3, 5, 0}));

  wxUIActionSimulator pointer;
  pointer.MouseMove(RowPoint(*units_, 1));
  pointer.MouseDblClick();
  ASSERT_TRUE(PumpUntil([&] { return !doubleClicks_.empty(); }));
  EXPECT_EQ(doubleClicks_, std::vector<int>{1});
}

TEST_F(IconListTest, AMultipleSelectionListTakesCtrlClicksAndKeepsSelectionsOnTheirRowsWhenOneGoes) {
  ClickRow(*greyed_, 0);
  ClickRow(*greyed_, 3, wxMOD_CONTROL);
  ClickRow(*greyed_, 4, wxMOD_CONTROL);
  // Waiting for the complete set means the picture below cannot be taken between two clicks.
  ASSERT_TRUE(PumpUntil([&] { return greyed_->SelectedRows() == std::vector<int>{0, 3, 4}; }));
  const wxImage picture = Picture(*greyed_, "icon-list-greyed-rows-selected");
  EXPECT_TRUE(RowShows(picture, *greyed_, 1, 32, 200, greyed_->GreyTextColor())) << "row 1 is greyed";
  EXPECT_FALSE(RowShows(picture, *greyed_, 2, 32, 200, greyed_->GreyTextColor())) << "row 2 is not";
  // Inverted, grey text on a white list became dark grey on black, which nobody could read.
  EXPECT_EQ(At(picture, picture.GetWidth() - 4, 3 * greyed_->RowHeight() + greyed_->RowHeight() / 2), Highlight())
      << "a selected greyed row takes the highlight colour";
  // Row 3 is both greyed and selected, and the selection's colours win over the grey.
  EXPECT_TRUE(RowShows(picture, *greyed_, 3, 32, 200, HighlightText())) << "and shows its text in the highlight text colour";
  EXPECT_FALSE(RowShows(picture, *greyed_, 3, 32, 200, greyed_->GreyTextColor())) << "not in grey";

  // A second Ctrl click on a selected row takes it out again and leaves the others.
  ClickRow(*greyed_, 3, wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return greyed_->SelectedRows() == std::vector<int>{0, 4}; }));

  const std::string fourth = greyed_->RowText(4);
  // Removing an unselected row moves the selections behind it up by one: 0 and 4 become 0 and 3.
  // The text noted beforehand proves that row 3 is the old row 4 and not just a matching index.
  greyed_->DeleteRow(1);
  EXPECT_EQ(greyed_->RowCount(), 4);
  EXPECT_EQ(greyed_->SelectedRows(), (std::vector<int>{0, 3}));
  EXPECT_EQ(greyed_->RowText(3), fourth);
  // This time the removed row is itself selected, so its selection goes with it and must not pass
  // to the row that takes its place; the other moves from 3 to 2.
  greyed_->DeleteRow(0);
  EXPECT_EQ(greyed_->SelectedRows(), std::vector<int>{2});
  greyed_->ClearRows();
  EXPECT_EQ(greyed_->RowCount(), 0);
  EXPECT_TRUE(greyed_->SelectedRows().empty());
}

}  // namespace
