#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "tests/support/Screenshot.h"

namespace {

// The toolkit starts on the virtual display and a window can be shown and pictured.
TEST(GuiSmokeTest, FrameShowsAndCanBePictured) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Ferrowen Book I", wxDefaultPosition, wxSize(320, 200));
  new wxStaticText(frame, wxID_ANY, "Ferrowen Book I", wxPoint(20, 20));
  frame->Show();
  EXPECT_FALSE(SaveScreenshot(*frame, "gui-smoke").empty());
  frame->Destroy();
}

}  // namespace
