#pragma once

#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"

class CommandFrame;
class Control;

// The commands of the Melee menu: a melee is begun against a hex, the selected units of the
// current hex are added as attackers, its odds are shown and it is resolved or cleared. The
// melee being built lives in the game object; refusals go to the status line.
class MeleeCommands {
public:
  MeleeCommands(Control& game, CommandFrame& frame);

  // Makes the hex the defending hex of a new melee, marks it and shows the odds.
  void BeginMeleeAt(int x, int y);
  void ClearMelee();
  void AddToMelee();
  // Resolves the melee and shows "Melee Results" on the map or in a box.
  void ResolveMelee();
  // "Melee Odds": what the rules predict of the melee as it stands; nothing for an empty text.
  void ShowMeleeOdds();
  // Resolves the melee being defined with its sound, redraws and the report for the other
  // computer; "No melee has been defined" without one.
  CharString ResolveMeleeReport();

private:
  // False, with the refusal in the status line, when this computer has no control.
  bool HasLocalControl(const char* refusal);
  // The positions of the hex, among those given, whose units are committed to the attack, in order.
  std::vector<int> CommittedPositions(HexCoor hex, std::span<const int> positions) const;

  Control& game_;
  CommandFrame& frame_;
};
