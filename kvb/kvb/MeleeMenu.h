#pragma once

#include "kvb/kvb/UnitsMenu.h"
#include "kvb/kvb/commands/MeleeClick.h"
#include "kvb/kvb/commands/MeleeCommands.h"

// The layer of the Melee menu: melees defined, predicted and resolved, from the menu and
// from the map's clicks.
class MeleeMenu : public UnitsMenu {
public:
  MeleeMenu(bool campaign, int campaignSide);

  // Begins a melee against the hex (the current hex for the menu's "Begin Melee").
  void BeginMeleeAt(int x, int y) { meleeCommands_.BeginMeleeAt(x, y); }
  void ShowMeleeOdds() { meleeCommands_.ShowMeleeOdds(); }
  // A click from the current hex on the clicked hex means a melee.
  bool IsMeleeClick(HexCoor from, HexCoor to) { return meleeClick_.IsMeleeClick(from, to); }
  // Melees the clicked hex with the units selected in the current hex.
  void MeleeByClick() { meleeClick_.MeleeByClick(); }
  // A click in move mode during the Melee phase.
  void MeleePhaseClick() { meleeClick_.MeleePhaseClick(); }
  // Resolves the melee being defined; its report.
  CharString ResolveMeleeReport() { return meleeCommands_.ResolveMeleeReport(); }

private:
  void BindMeleeCommands();

  MeleeCommands meleeCommands_;
  MeleeClick meleeClick_;
};
