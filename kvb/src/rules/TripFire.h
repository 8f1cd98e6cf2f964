#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/Melee.h"

struct MapUnit;
struct TripFireRandom;

// A layer of the game object: opportunity fire at units that enter a hex within reach of
// the side that is not moving. Each fire set up against one moving stack makes the next
// one rarer: the chance is divided by 1, 3, 5, ... until a check finds no firer.
//
// The caller asks CheckTripFire after a stack moved or changed in place; while it answers
// true, the caller shows the pending fire, resolves it with ResolveTripFire and asks again
// on the same hex. Choosing the firer and its target is TripFireUnits.cpp.
class TripFire : public Melee {
public:
  TripFire();
  ~TripFire() override;

  // After units entered (x, y): true when an opportunity fire against them is pending.
  bool CheckTripFire(int x, int y);
  // The fire of a given hex at the target hex, without the chance roll, the spotting test
  // or the divisor: true when a firing unit and a target unit were chosen.
  bool SetupTripFire(int firerX, int firerY, int targetX, int targetY);
  bool IsTripFirePending() const { return firerHex.x != -1; }
  // Resolves the pending fire through the fire resolution; `report` receives its
  // ammunition and supply lines. Returns the fire report; the empty text, with nothing
  // changed, when no fire is pending.
  CharString ResolveTripFire(CharString& report);

  // The hex may draw opportunity fire: never under phase-based play, which has fire phases.
  bool IsTargetable(int x, int y) const;
  // The firer hex belongs to the target's enemy, sees it, and holds a unit that may fire.
  bool CanHexTripFire(HexCoor firer, HexCoor target);
  bool CanUnitTripFire(const MapUnit& unit, HexCoor firer, HexCoor target);
  // The hexes out to which the unit makes opportunity fire, by its side's setting.
  int FireRange(const MapUnit& unit) const;
  // The base chance that a candidate `distance` hexes away fires, before the divisor.
  static double FireChance(int distance, bool attacking, bool skirmishersOnly);
  // The seed of the chance draws against the units of (x, y): their combat seeds at the
  // hex in this turn and phase, with the divisor, so that each check draws afresh.
  int MovingStackSeed(int x, int y) const;
  // One candidate's chance draw: the combat generator reseeded from the moving stack's
  // seed and the candidate hex. The same situation gives the same draw on every computer.
  static double CandidateDraw(int stackSeed, HexCoor candidate);
  // Every hex within the reach of opportunity fire, column by column.
  std::vector<HexCoor> CandidateHexes(int x, int y) const;
  // Puts the hexes into a uniformly random order.
  void ShuffleHexes(std::vector<HexCoor>& hexes);
  // Every unit within reach of (x, y) may make opportunity fire again.
  void ClearFiredMarks(int x, int y);

  // Which units fire and are fired at (TripFireUnits.cpp).
  enum class TargetPass { AttackersOnly, FormedOnly, Any };
  // One of the firer hex's units that may fire, at random; its target is then prepared.
  // False, with no fire pending, when there is none.
  bool ChooseFiringUnit();
  // Chooses the target unit, marks both hexes spotted, turns a skirmisher toward the
  // target and records the units for the interface. False, with no fire pending, when no
  // target unit would take enough losses.
  bool PrepareFire();
  // The number of the target unit among the target hex's non-leaders, from the first pass
  // that finds one: attackers, then formed units, then any; 0 when none.
  int ChooseTargetUnit(const MapUnit& unit, HexCoor firer, HexCoor target);
  int BestTargetInPass(const MapUnit& unit, HexCoor firer, HexCoor target, TargetPass pass);
  // The target units hit by the fire take their morale check; a failure disorders them.
  void MoraleCheckTargets();

  // Seeds the generators of the random order of candidates and of the choices among
  // equal ones (SeedTieBreaks); in play they are seeded from the game's general generator
  // when the game is built, and a test reseeds them here.
  void SeedChoices(std::uint32_t seed);

  HexCoor firerHex{-1, -1};
  HexCoor targetHex{-1, -1};
  int firerPosition = 0;
  int targetPosition = 0;  // counting the target stack's non-leaders from 1
  int tripFireDivisor = 1;

protected:
  // The loss at the middle of the loss range that the unit's fire would cause the target.
  // An estimate: the fire report texts are left as they were.
  int MidpointLoss(const MapUnit& unit, const MapUnit& target, int distance, HexCoor from, HexCoor at);

private:
  // The candidate hex whose draw passes its chance at the divisor, at random among those
  // that pass; (-1, -1) when none.
  HexCoor ChooseFirerHex(int x, int y);
  // No firer was found: the chances return to their base and the fired marks go.
  void EndOpportunityFires(int x, int y);
  static bool IsInPass(const MapUnit& unit, TargetPass pass);

  std::unique_ptr<TripFireRandom> random_;
};
