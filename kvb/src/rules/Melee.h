#pragma once

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/Rout.h"

// The melee being defined: its defending hex, the sums of the units counted on each side
// and their reports. A new melee starts from these values.
struct MeleeDefinition {
  HexCoor defendingHex;
  int defenderStrength = 0;
  bool allDefendersMounted = true;
  int defenderCounters = 0;
  int defenderMen = 0;  // guns count as their pieces times the strength of a point
  bool skirmishDefence = false;
  int attackerStrength = 0;
  bool allAttackersMounted = true;
  bool allAttackersSkirmish = true;
  int attackerWeight = 0;
  int attackerFortWeight = 0;  // the sum used against fort hexes
  int attackerCounters = 0;
  int attackerFortCounters = 0;
  int attackerMen = 0;
  bool skirmishAttack = false;
  int attackingNation = -1;  // of the first attacking unit that is not a captured gun
  CharString attackReport;
  CharString defenceReport;
  bool structureMelee = false;  // a siege engine attacks a fort structure
  bool wallLevel = false;       // the defenders counted are those on the wall
  int attackerWeaponType = 0;
  int attackerSeed = 0;
  int defenderSeed = 0;
  int meleeLevel = 0;  // 0 none yet, 1 the ground, 2 the wall
};

// A layer of the game object: melee legality, prediction and resolution.
class Melee : public Rout {
public:
  Melee();
  ~Melee() override;

  // Abandons the melee being defined: the units around its defending hex are no longer
  // committed to it nor bound for the ground of a gate hex, and the next melee starts
  // afresh.
  void ClearMelee();

  MeleeDefinition melee;
  // The message of the last melee check that failed.
  CharString meleeRefusal;
};
