#include "kvb/kvb/FrameLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  int panelPosition;
  bool fullScreenMap;
  ClientRect map;
  bool panelShown;
  std::optional<ClientRect> panel;
};

// A 1000 x 700 client area under a 40-pixel toolbar and over a 20-pixel status bar: the
// space between them is 640 pixels high.
TEST(FrameLayoutTest, TheMapAndThePanelShareTheSpaceBetweenTheBars) {
  const LayoutCase cases[] = {
      {0, false, {196, 40, 804, 640}, true, ClientRect{0, 40, 196, 640}},
      {1, false, {0, 40, 804, 640}, true, ClientRect{804, 40, 196, 640}},
      {2, false, {0, 173, 1000, 507}, true, ClientRect{0, 40, 1000, 133}},
      {3, false, {0, 40, 1000, 507}, true, ClientRect{0, 547, 1000, 133}},
      {4, false, {0, 40, 1000, 640}, true, std::nullopt},  // undocked: the panel stays where it is
      {2, true, {0, 40, 1000, 640}, false, std::nullopt},  // full-screen map: no panel
  };
  for (const LayoutCase& test : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << test.panelPosition << ", full screen " << test.fullScreenMap);
    ClientLayoutInput input;
    input.width = 1000;
    input.height = 700;
    input.toolBarBottom = 40;
    input.statusBarHeight = 20;
    input.fullScreenMap = test.fullScreenMap;
    input.panelPosition = test.panelPosition;
    const ClientLayout layout = LayOutClient(input);
    EXPECT_EQ(layout.map, test.map);
    EXPECT_EQ(layout.panelShown, test.panelShown);
    EXPECT_EQ(layout.panel, test.panel);
  }
}

TEST(FrameLayoutTest, WithoutBarsInTheClientAreaTheLayoutFillsItFromTheTop) {
  ClientLayoutInput input;
  input.width = 1600;
  input.height = 900;
  const ClientLayout layout = LayOutClient(input);
  EXPECT_EQ(layout.map, (ClientRect{196, 0, 1404, 900}));
  EXPECT_EQ(layout.panel, (ClientRect{0, 0, 196, 900}));
}

}  // namespace
