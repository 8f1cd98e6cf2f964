#pragma once

#include <string>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/statusbr.h>

#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/ai/SideModes.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/TurnState.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/UnitFinder.h"

// The side with the turn is played at the window as its player plays it: a unit of it takes
// orders, the A/I menu's item for it is not refused, and Next ends the phase.
inline void ExpectThePhasingSidePlaysHere(MainWindow& frame) {
  Control& game = frame.Game();
  const auto statusLine = [&frame] { return frame.GetStatusBar()->GetStatusText(0).ToStdString(); };
  const auto send = [&frame](int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame.ProcessWindowEvent(command);
  };
  const TurnState before = game.turnState;
  EXPECT_TRUE(frame.HasLocalControl());
  HexCoor hex;
  ASSERT_TRUE(FindUnitWithRoomAbove(game, hex));
  EXPECT_TRUE(frame.IsCommandingHex(hex.x, hex.y)) << "the side's units take this player's orders";
  send(before.side == 0 ? kCmdSideAManual : kCmdSideBManual);
  EXPECT_NE(statusLine(), kSpecialModeRefusal);
  send(kCmdNextPhase);
  EXPECT_TRUE(PumpUntil([&] { return game.turnState.phase != before.phase || game.turnState.side != before.side; }))
      << statusLine();
}
