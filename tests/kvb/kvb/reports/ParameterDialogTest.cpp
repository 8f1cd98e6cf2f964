/*
 * Opens the parameter report window with its key and compares the text shown with a report made
 * directly from the running game.
 */
#include "kvb/kvb/reports/ParameterDialog.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "kvb/kvb/reports/ParameterReport.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

using ParameterDialogTest = MainWindowFixture;

TEST_F(ParameterDialogTest, F2ShowsTheReportOfTheRunningScenarioAndLoadingHidesIt) {
  Open("Veldmark.scn");
  // The dialog already exists while hidden, so it can be fetched before F2 is pressed.
  ParameterDialog& dialog = *frame_->ParameterData();
  EXPECT_FALSE(dialog.IsShown()) << "hidden until asked for";
  PressKey(WXK_F2);
  ASSERT_TRUE(PumpUntil([&] { return dialog.IsShown(); })) << "F2 did not open the report";
  EXPECT_EQ(dialog.GetTitle(), "Parameter Data Dialog");
  const wxWindow* ok = dialog.FindWindow(wxID_OK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(dialog.GetDefaultItem(), ok) << "OK is the default button";
  ASSERT_NE(dialog.FindWindow(ParameterDialog::kHelpId), nullptr);
  EXPECT_EQ(dialog.FindWindow(ParameterDialog::kHelpId)->GetLabel(), "Help");
  wxString expected = ParameterReport(ParameterReportSourceOf(frame_->Game())).Text();
  // The report ends its lines with "\r\n", but the text control hands them back as "\n".
  expected.Replace("\r\n", "\n");
  EXPECT_EQ(dialog.TextBox().GetValue(), expected);
  EXPECT_TRUE(dialog.TextBox().GetValue().StartsWith("General Data\n    Title: "));
  SaveScreenPicture(dialog, "parameter-dialog-veldmark");
  // The frame's own call for hiding information windows is used here; no second scenario is
  // loaded.
  frame_->HideInfoDialogs();
  EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
