/*
 * Shows the curtain window, takes a screenshot after it has painted, and checks its width and the
 * colour near its middle.
 */
#include "common/xmfc/XCCurtain.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include "tests/common/xmfc/PaintedScreenshot.h"
#include "tests/support/WxPrinting.h"

namespace {

TEST(XCCurtainTest, CoversTheScreenInBlack) {
  auto* curtain = new XCCurtain(nullptr);
  curtain->Show();
  const std::string shot = PaintedScreenshot(*curtain, "curtain");
  ASSERT_FALSE(shot.empty());
  const wxImage shown(shot);
  // Up to 16 pixels less than 1600 are accepted.
  EXPECT_GE(shown.GetWidth(), 1600 - 16);
  EXPECT_EQ(wxColour(shown.GetRed(800, 500), shown.GetGreen(800, 500), shown.GetBlue(800, 500)), *wxBLACK);
  curtain->Destroy();
}

}  // namespace
