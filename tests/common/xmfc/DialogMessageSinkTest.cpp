#include "common/xmfc/DialogMessageSink.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "common/xmfc/MessagePump.h"
#include "tests/support/Screenshot.h"

namespace {

// The box opens over a window whose text field has the keyboard, with the pointer away from
// the box; with no window manager to hand the keyboard over, Enter reaches the box only when
// the box takes it itself.
TEST(DialogMessageSinkTest, TheBoxTakesTheKeyboardSoEnterClosesIt) {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", screen.GetPosition(), screen.GetSize());
  auto* field = new wxTextCtrl(owner, wxID_ANY);
  wxTheApp->SetTopWindow(owner);
  owner->Show();
  owner->Raise();
  field->SetFocus();
  PumpMessages();

  wxUIActionSimulator input;
  input.MouseMove(screen.GetLeft() + 5, screen.GetBottom() - 5);
  bool pressed = false;
  bool forced = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxGenericMessageDialog* box = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* shown = dynamic_cast<wxGenericMessageDialog*>(window); shown && shown->IsShown()) box = shown;
    }
    if (!box) return;
    ++ticks;
    if (ticks == 30) {
      SaveScreenshot(*box, "message-box-takes-keyboard");
      input.Char(WXK_RETURN);
      pressed = true;
    } else if (ticks == 500) {
      forced = true;
      box->EndModal(wxID_CANCEL);
    }
  });
  timer.Start(10);
  DialogMessageSink().Show("The box takes the keyboard.", "Message Test");
  timer.Stop();

  EXPECT_TRUE(pressed);
  EXPECT_FALSE(forced) << "Enter did not reach the box";
  EXPECT_EQ(field->GetValue(), "");
  wxTheApp->SetTopWindow(nullptr);
  owner->Destroy();
  PumpMessages();
}

}  // namespace
