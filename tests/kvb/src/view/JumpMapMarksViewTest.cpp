// The reduced map of the demo battle with the marks of the forces, as the jump dialog
// shows it: nation colours where units stand, yellow held objectives and the ellipse
// around the organisation the overlay picks out; pictured and saved with the test results.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/view/units/JumpMapMarks.h"
#include "tests/kvb/src/view/units/VeldmarkWindow.h"

namespace {

bool HasColour(const wxImage& image, MapRect box, RgbColour colour) {
  for (int x = std::max(box.left, 0); x < std::min(box.right, image.GetWidth()); ++x) {
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.GetHeight()); ++y) {
      if (image.GetRed(x, y) == colour.red && image.GetGreen(x, y) == colour.green && image.GetBlue(x, y) == colour.blue) {
        return true;
      }
    }
  }
  return false;
}

class JumpMapMarksViewTest : public VeldmarkWindowTest {
protected:
  JumpMapMarksViewTest() : VeldmarkWindowTest(900, 600) {}

  wxImage Picture(int width, int height) {
    wxBitmap bitmap(width, height, 24);
    {
      wxMemoryDC dc(bitmap);
      view_->DrawReducedMap(dc, width, height);
    }
    return bitmap.ConvertToImage();
  }

};

TEST_F(JumpMapMarksViewTest, DemoBattleShowsItsForcesObjectivesAndOrganisation) {
  // The organisation above the brigade of a stack in the crown's line.
  const Item* organization = game_->unitStacks[15][14].Head()->value.Organization();
  if (organization != nullptr && organization->Parent() != nullptr) organization = organization->Parent();
  ASSERT_NE(organization, nullptr);
  view_->MapState::overlay.HighlightUnit(organization, nullptr);

  const int width = 800;
  const int height = width * view_->MapPixelHeight() / view_->MapPixelWidth();
  const wxImage picture = Picture(width, height);
  ASSERT_TRUE(picture.SaveFile(PictureFile("jump_map_marks_veldmark").string(), wxBITMAP_TYPE_PNG));

  const JumpMapMarks marks = CollectJumpMapMarks(*game_, *view_, width, height);
  ASSERT_GT(marks.marks.size(), 10u);
  bool objective = false;
  for (std::size_t i = 0; i < marks.marks.size(); ++i) {
    const JumpMapMark& mark = marks.marks[i];
    // An objective's mark lies over its hex's unit mark.
    const bool hidden = std::any_of(marks.marks.begin() + static_cast<std::ptrdiff_t>(i) + 1, marks.marks.end(),
                                    [&mark](const JumpMapMark& later) { return later.box == mark.box; });
    if (hidden) continue;
    const MapRect inner{mark.box.left + 1, mark.box.top + 1, mark.box.right - 1, mark.box.bottom - 1};
    EXPECT_TRUE(HasColour(picture, inner, mark.colour)) << mark.box.left << ", " << mark.box.top;
    objective = objective || mark.colour == JumpMapMarks::kObjectiveColour;
  }
  EXPECT_TRUE(objective);
  ASSERT_TRUE(marks.organizationEllipse);
  const MapRect ellipse = *marks.organizationEllipse;
  const int middleY = (ellipse.top + ellipse.bottom) / 2;
  EXPECT_TRUE(HasColour(picture, {ellipse.left - 1, middleY - 2, ellipse.left + 2, middleY + 2}, {0, 0, 0}));
}

}  // namespace
