#include "common/xmfc/KeyboardOnShow.h"

#include <gtest/gtest.h>

#include <chrono>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/xmfc/MessagePump.h"
#include "tests/support/WaitUntil.h"

namespace {

// A box that closes before the raise it asked for when shown has run stays closed, and the
// window that had the keyboard keeps it: raising a hidden window shows it again.
TEST(KeyboardOnShowTest, ABoxClosedBeforeItTookTheKeyboardLeavesItWhereItWas) {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", screen.GetPosition(), screen.GetSize());
  auto* field = new wxTextCtrl(owner, wxID_ANY);
  auto* box = new wxDialog(owner, wxID_ANY, "Box");
  TakeKeyboardWhenShown(*box);
  owner->Show();
  // Shown once in full first: the toolkit defers the first showing of a window.
  box->Show();
  ASSERT_TRUE(WaitUntil([&] {
    PumpMessages();
    return box->IsActive();
  }));
  box->Hide();
  owner->Raise();
  field->SetFocus();
  ASSERT_TRUE(WaitUntil([&] {
    PumpMessages();
    return owner->IsActive();
  }));

  // The box closed before the raise it asked for when shown has run.
  wxShowEvent shown(box->GetId(), true);
  box->ProcessWindowEvent(shown);
  PumpMessages();
  wxUIActionSimulator().Char('x');
  EXPECT_TRUE(WaitUntil(
      [&] {
        PumpMessages();
        return field->GetValue() == "x";
      },
      std::chrono::seconds(5)))
      << "the key went elsewhere";
  EXPECT_FALSE(box->IsShown()) << "the closed box came back";
  owner->Destroy();
  PumpMessages();
}

}  // namespace
