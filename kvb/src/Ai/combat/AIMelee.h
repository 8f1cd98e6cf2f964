#pragma once

#include "common/addons/CharString.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"

class Item;
struct MapUnit;

// A layer of the game object: the computer opponent's choice of melees. It sweeps the
// areas of the phasing side's orders and defines, through the melee rules, the first
// melee or charge its units can make on acceptable terms.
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

  // Defines a melee from the scan hex by the units of the order, when it is worth it.
  // With meleePhaseCheck the rules refuse a melee outside the melee phase.
  bool TryMeleeFromScanHex(const AiOrder& order, bool meleePhaseCheck);

  // The rules' operations of the same names stay in reach beside this layer's own.
  using Melee::DefendingStrength;
  using Move::TryCharge;

  // The description of the melee being defined, and its defending hex ((-1, -1) before any).
  CharString meleeText;
  HexCoor meleeTarget;

protected:
  // The attempts from the scan hex toward one neighbour (AIMeleeAttack.cpp).
  bool TryCharge(const Item* organization, HexDirection direction, bool meleePhaseCheck);
  bool TryMeleeAttack(const Item* organization, HexDirection direction, bool meleePhaseCheck);

  // Strengths against meleeTarget (AIMeleeStrength.cpp). Each accepted attacker is
  // committed to the melee being defined and named in meleeText (unless the phasing side
  // plays with fog of war).
  int AttackingStrength(const Item* organization);
  int HexMeleeStrength(HexCoor hex, const Item* organization);
  int HexChargeStrength(HexCoor hex, const Item* organization);
  // The chance in percent that a unit whose charge went beyond its allowance holds back.
  static int RefusalScore(const MapUnit& unit, bool defendOrder, int excess);
  // The defenders at the melee's level as the computer weighs them.
  int DefendingStrength(HexCoor target) const;
  // The strength times the charge factor, unless the target's archer stakes face the unit.
  int ChargeBonus(const MapUnit& unit, int strength, HexCoor target) const;

  // The tests of the attack (AIMeleeAttack.cpp).
  // Friends stand beside the hex but none beside the target other than the hex itself.
  bool IsUnsupportedContact(HexCoor hex, HexCoor target) const;
  // A fort hexside of the hex faces the target; false for a target with a -1 coordinate.
  bool FortSideFacesTarget(HexCoor hex, HexCoor target) const;
  bool HexHasDisorderedUnit(HexCoor hex) const;
  bool HexHasIsolatedUnit(HexCoor hex) const;
  // The side opposite the phasing side extends its orders by the neighbours of the target it holds.
  void RefreshOrdersAround(HexCoor target);

private:
  // The lowest predicted level the attack from the scan hex is made at.
  int AcceptanceThreshold(HexCoor target, bool wall, bool held, bool defendOrder) const;
  // The neighbour of the scan hex the units of the organisation attack first and second.
  void ChooseDirections(const MapUnit& unit, HexDirection& first, HexDirection& second) const;
  bool TryDirections(const Item* organization, const MapUnit& unit, DirectionSet& tried, bool meleePhaseCheck);
  // A unit of the hex taking part is one of the organisation's and the rules accept it.
  bool AcceptsAttacker(HexCoor hex, MapUnit& unit, const Item* organization);
  // The unit holds the whole hex back: blocked ground or a refusal after an overlong charge.
  bool HoldsHexBack(const MapUnit& unit, bool blocked, bool defendOrder);
  // The units of the hex a walk committed leave the melee again when the hex holds back.
  void ReleaseHex(HexCoor hex);
  // The description line of an accepted unit.
  void NameAttacker(const MapUnit& unit);
  int ObjectiveKindAt(HexCoor hex) const;
  // The unit stands on a wall, in a tower or on a ladder.
  static bool IsElevated(const MapUnit& unit);
  // The order of the organisation is a defend type.
  bool OnDefendOrder(const Item* organization) const;
};
