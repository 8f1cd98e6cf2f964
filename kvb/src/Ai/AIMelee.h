#pragma once

#include "common/addons/CharString.h"
#include "kvb/src/Ai/AI.h"
#include "kvb/src/Units/map/HexCoor.h"

class Item;

// A layer of the game object: the computer opponent's choice of melees.
class AIMelee : public AI {
public:
  AIMelee();
  ~AIMelee() override;

  // Defines the phasing side's next melee and returns its description, the defending hex
  // in target; "" when nothing more is attacked this phase.
  CharString ChooseMelee(HexCoor& target);
  // Resolves the melee ChooseMelee defined and returns the report; target gets its hex.
  CharString ExecuteMelee(HexCoor& target);
  // Brings the orders of both sides around a resolved melee's hex up to date.
  void RefreshSummariesAround(int x, int y);

  // Defines a melee from the scan hex by the organisation's units, when it is worth it.
  // With meleePhaseCheck the rules refuse a melee outside the melee phase.
  bool TryMeleeFromScanHex(const Item* organization, bool meleePhaseCheck);
};
