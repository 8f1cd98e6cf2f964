/*
 * Checks the parent window, auto-close flag and interval that reports are shown with, and how
 * Push, Pop and SetInterval change and restore them.
 */
#include "kvb/kvb/reports/ReportSettings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Stand-ins for windows: the settings only keep and compare their addresses.
wxWindow* Window(int n) { return reinterpret_cast<wxWindow*>(static_cast<std::uintptr_t>(0x1000 * n)); }

TEST(ReportSettingsTest, StartWithTheFrameNoAutoCloseAndTheDefaultInterval) {
  const ReportSettings settings(Window(1));
  EXPECT_EQ(settings.Parent(), Window(1));
  EXPECT_FALSE(settings.AutoClose());
  EXPECT_EQ(settings.Interval(), 1500);
  EXPECT_TRUE(settings.ShowsReports());
}

TEST(ReportSettingsTest, APushIsUndoneByThePopAndAddsItsAutoCloseToTheCurrentOne) {
  ReportSettings settings(Window(1));
  settings.Push(Window(2), true, 500);
  EXPECT_EQ(settings.Parent(), Window(2));
  EXPECT_TRUE(settings.AutoClose());
  EXPECT_EQ(settings.Interval(), 500);
  settings.Pop();
  EXPECT_EQ(settings.Parent(), Window(1));
  EXPECT_FALSE(settings.AutoClose());
  EXPECT_EQ(settings.Interval(), 1500);

  settings.Push(Window(2), true, 500);
  // Auto-close becomes true || false, so it stays on. This push saves Window(2) with 500 over the
  // Window(1) settings saved before, which is why the pop below stops at Window(2).
  settings.Push(Window(3), false, 200);
  EXPECT_TRUE(settings.AutoClose()) << "a push never switches auto-close off";
  settings.Pop();
  EXPECT_EQ(settings.Parent(), Window(2)) << "one level deep: the second push saved the first one's settings";
  EXPECT_TRUE(settings.AutoClose());
  EXPECT_EQ(settings.Interval(), 500);
}

// Zero acts as a switch as well as a number: ShowsReports turns false with it, and restoring the
// interval turns it true again.
TEST(ReportSettingsTest, AnIntervalOfZeroShowsNoReportsUntilTheIntervalIsRestored) {
  ReportSettings settings(Window(1));
  EXPECT_EQ(settings.SetInterval(0), 0);
  EXPECT_FALSE(settings.ShowsReports());
  settings.RestoreInterval();
  EXPECT_EQ(settings.Interval(), 1500);
  EXPECT_TRUE(settings.ShowsReports());
}

}  // namespace
