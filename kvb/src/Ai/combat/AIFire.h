#pragma once

#include <array>
#include <cstdint>

#include "common/addons/CharString.h"
#include "kvb/src/Ai/combat/AIMelee.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/HexArea.h"

struct AiOrder;

// A layer of the game object: the computer opponent's choice of fire. In the fire phases it
// sweeps the areas of the phasing side's orders for the next unit that can fire, picks its
// target hex and unit, and resolves the fire with the units that fire together with it. It
// also serves the interface's automatic fire at a hex the player names.
//
// The rule checks, fire values and the resolution are the fire rules' (Target). Random
// choices among equal candidates repeat for the same sweep hex, game time and firing unit.
class AIFire : public AIMelee {
public:
  // The most units of one hex that fire together.
  static constexpr int kMaxFiringGroup = 128;
  using FiringGroup = std::array<int, kMaxFiringGroup>;

  AIFire();
  ~AIFire() override;

  // The next fire of the phasing side: out come the firing hex, target hex and the firing
  // unit's stack position, and the fire's description; "" when no unit fires any more.
  // With gunsOnly the offensive sweep lets only the organisations' guns and ships without
  // a scripted order fire.
  CharString ChooseFire(HexCoor& firing, HexCoor& target, int& position, bool gunsOnly);
  // Resolves the fire ChooseFire defined with every unit of the firing hex that fires with
  // it; returns the report, the ammunition and supply lines in extra. "" when none is defined.
  CharString ExecuteFire(HexCoor& firing, HexCoor& target, CharString& extra);
  // The fire the nearest able unit of the phasing side would make at the target hex, among
  // equally near ones at random: "Auto-fire from " and its name and hex, its hex and stack
  // position out; "" when no unit can fire there.
  CharString AutoFire(HexCoor& firing, int& position, int targetX, int targetY);

  // The sweeps of the two fire phases (AIFireChoice.cpp).
  CharString ChooseDefensiveFire(HexCoor& firing, HexCoor& target, int& position);
  CharString ChooseOffensiveFire(HexCoor& firing, HexCoor& target, int& position, bool gunsOnly);
  // A unit of the order's organisation (or a captured gun held) at the scan hex fires.
  bool TryDefensiveFireFromScanHex(const AiOrder& order);
  // As the defensive test, but units that can melee from the hex give it up to the melee.
  bool TryOffensiveFireFromScanHex(const AiOrder& order, bool gunsOnly);

  // Where one unit of the scan hex fires (AIFireTargets.cpp). Each answers true when the
  // fire was taken: firingUnit, firingHex, fireTarget, the target unit and fireText set.
  bool TryUnitFire(const MapUnit& unit, HexCoor destination);
  bool TryFireToward(const MapUnit& unit, HexCoor hex);
  bool TryFireAnywhere(const MapUnit& unit);
  // The hexes the unit fires out to: half its range plus one (shortRange) or its full
  // range; in the Defensive Fire Phase of a side the player commands, its side's level.
  int FireRange(const MapUnit& unit, bool shortRange) const;
  // The reach of opportunity fire stays in view beside it.
  using TripFire::FireRange;
  // Fire at the most urgent target one or two hexes away.
  bool TryPriorityFire(const MapUnit& unit);
  HexCoor ChooseTargetHex(const MapUnit& unit);
  // The enemy hex at exactly the distance in the unit's arc whose units give the lowest
  // category; (-1, -1) when none.
  HexCoor FindTargetHex(const MapUnit& unit, int distance);
  // Fire at an adjacent hex across the unit's front.
  bool TryAdjacentFire(const MapUnit& unit);
  bool TryFireInBox(const MapUnit& unit, HexCoor hex, int range);
  // The hexes to search around the hex, the scan hex's by the unit's facing; false when
  // there are none.
  bool FireBox(const MapUnit& unit, HexCoor hex, int range, HexArea& box) const;
  bool TryBestValueInBox(const HexArea& box, const MapUnit& unit, int range);

  // What a fire is worth (AIFireValues.cpp): 0 when it is not worth making.
  int TargetValue(const MapUnit& unit, HexCoor from, HexCoor to, int distance);
  // Raises the value against climbers, engineers and hot oil, lowers it against the unarmed.
  int AdjustFireValue(HexCoor hex, const MapUnit& target, int value) const;
  bool CanBeTarget(const MapUnit& firer, const MapUnit& target, int distance) const;
  // The target unit the fire would hurt most, among equals at random.
  // (Named apart from the opportunity fire's choice of its target unit.)
  void ChooseFireTargetUnit(const MapUnit& unit, HexCoor from, HexCoor to);
  // The stack positions of the firing hex that fire with the firing unit; their count.
  int CollectFiringGroup(HexCoor firing, HexCoor target, int position, FiringGroup& positions);
  static bool SameFireGroup(const MapUnit& unit, const MapUnit& other);
  // The chosen fire becomes the game's current fire, for the interface.
  void RecordFire();
  // The seed of this layer's random choices: the sweep's, with the firing position.
  std::uint32_t FireDecisionSeed() const;

  // The fire being chosen.
  CharString fireText;  // its description
  HexCoor firingHex;
  HexCoor fireTarget;
  int firingPosition = 0;  // 1-based stack position of the firing unit
  // 1-based number of the target unit among the target hex's non-leaders; 0 when none.
  // (The opportunity fire layer below keeps its own targetPosition.)
  int fireTargetPosition = 0;
  MapUnit targetUnit;
  MapUnit firingUnit;

private:
  // A sweep over the current order's area with the hex test; true when a fire was taken.
  template <class HexTest>
  CharString SweepOrders(HexCoor& firing, HexCoor& target, int& position, HexTest test);
  // The unit of the scan hex may be tried: the order's, or a captured gun held here.
  bool QualifiesAtScanHex(const AiOrder& order, const UnitNode* node) const;
  // The fire at the target is taken: the firer and the description, then the target unit.
  // A shot aimed at another hex scattered to the target.
  bool TakeFire(const MapUnit& unit, HexCoor target);
  bool TakeFire(const MapUnit& unit, HexCoor target, HexCoor aimed);
  void DescribeTarget(HexCoor aimed);
  // May the unit at firingPosition of the scan hex fire at the hex? A refusal leaves no
  // blocking hex behind.
  bool CanFireFromScanHex(HexCoor target);
  // The category of one target unit for FindTargetHex; 0 for none.
  int TargetCategory(const MapUnit& unit, const MapUnit& target, HexCoor hex, int distance) const;
  int FireLossValue(const MapUnit& unit, const MapUnit& target, int distance, HexCoor from, HexCoor to);
};
