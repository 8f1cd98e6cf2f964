#pragma once

#include <vector>

#include "kvb/kvb/commands/CommandFrame.h"

class Control;

// Fire of the selected units, or of the artillery dialog's gun, at the clicked hex: the
// rules' pre-check, the choice of the target unit, the resolution with its report, the
// effects, the other computer and the opportunity fire it draws.
class UnitFire {
public:
  UnitFire(Control& game, CommandFrame& frame);

  // The selection of the current hex fires at the target hex.
  void FireAtHex();
  // The computer names the unit that would fire at the target hex; the player confirms
  // the fire of the unit so selected.
  void AutoFireAtHex();
  // The gun at the stack position of (x, y) fires at the target.
  void FireArtilleryAtHex(int position, int x, int y, int targetX, int targetY);
  // Carries out a fire that passed its pre-check. True when it ended otherwise than by a
  // plain resolution: cancelled, or opportunity fire followed.
  bool CarryOutFire(const std::vector<int>& positions, int x, int y, int targetX, int targetY);

  // The selected unit whose sound and picture stand for the fire: the last gun, else the
  // first unit that is not skirmishing, else the last skirmisher; leaders and wagons never,
  // unless nothing else is selected, when it is the first selected unit.
  int RepresentativePosition(int x, int y, const std::vector<int>& positions) const;

private:
  // The pre-check; a refusal goes to the status line. True when the fire may go ahead.
  bool PassesFireCheck(int x, int y, int targetX, int targetY, std::vector<int>& positions);
  // The target unit as the rules count it (the n-th non-leader of the hex); 0 when cancelled.
  int ChooseTargetNumber(const std::vector<int>& positions, int x, int y, HexCoor& target);
  void SendFire(int position, int x, int y, HexCoor target, bool heldUnits, const CharString& report,
                const CharString& extra);

  Control& game_;
  CommandFrame& frame_;
};
