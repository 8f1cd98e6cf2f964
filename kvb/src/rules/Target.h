#pragma once

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/RuleRefusal.h"
#include "kvb/src/rules/Spotted.h"

struct LoadRecord;

// A layer of the game object: whether a fire may be made (TargetChecks.cpp) and the fire
// value one unit brings against another (TargetValue.cpp).
//
// Every check returns a bool. On a refusal with reporting on it leaves its text in
// fireRefusal; with reporting off it is silent. A passing check leaves the text alone.
class Target : public Spotted {
public:
  Target();
  ~Target() override;

  // May the selected units of hex 1 (1-based stack positions) fire at hex 2?
  bool CanFire(int x1, int y1, int x2, int y2, const int* positions, int count, bool report);
  // May this unit of hex 1 fire at hex 2? Reports according to reportRefusals.
  // The line of sight it traces stays in the game as LineOfSight leaves it.
  bool CanFireAtHex(const MapUnit& unit, int x1, int y1, int x2, int y2);
  // The same on a game it leaves as it was: the text CanFireAtHex reports, or none.
  RuleRefusal FireAtHexRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const;
  // Is the unit able to fire at all now (phase, water, ammunition, state, formation)?
  bool CanUnitFire(const MapUnit& unit, int x, int y, bool report);
  // The same on a game it leaves as it was: the text CanUnitFire reports, or none.
  RuleRefusal UnitFireRefusal(const MapUnit& unit, int x, int y) const;
  // The stacking test of the firing hex.
  bool CanFireFromHex(int x, int y);
  // The interface's pre-check of a player's fire: empty when it may go ahead. Drops the
  // units without a fire value from the selection.
  CharString FireRefusal(int x1, int y1, int x2, int y2, int* positions, int& count);
  // The per-unit test of opportunity fire, the computer opponent and the phase steps.
  bool CanUnitFireAt(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report);
  // A quick test without messages that the unit could fire at all.
  bool IsFireCapable(const MapUnit& unit, int x, int y) const;
  static bool FiresIndirect(const Item* item);
  bool IsIndirectFireUnit(const Item* item, int x1, int y1, int x2, int y2);
  bool IsIndirectFire(const int* positions, int count, int x1, int y1, int x2, int y2);
  // Why the load cannot reach the distance; empty when it can, or cannot fire at all.
  CharString RangeRefusal(const LoadRecord* load, int distance) const;
  // How far the unit's current load fires at an automatic fire level: its minimum range
  // (for a gun whose minimum reaches half its range, a third of its range plus one), half
  // its range plus one, or its full range; 0 without a load.
  int FireRangeAtLevel(const MapUnit& unit, int level) const;
  // The damage factor of the weapon's load slot at the distance; 0 outside the tables.
  double RangeDamage(int weaponId, int slot, int distance, bool hard) const;

  // The fire value of one firing unit against one target unit; `additivePercent` is the
  // terrain and pass-through sum of the fire being resolved.
  int FireValue(const MapUnit& firer, const MapUnit& target, int distance, int x1, int y1, int x2, int y2,
                int additivePercent);
  // The firing unit's half: strength times damage, its state and the additive percent.
  int FiringValue(const MapUnit& unit, int x1, int y1, int distance, int additivePercent, bool hard,
                  bool attackerTarget);
  double UnitFireStrength(const MapUnit& unit, int x, int y, int& percentage) const;
  // Flank and mounted-cavalry percent plus the cover of the target's hex.
  int TerrainModifiers(int x1, int y1, int x2, int y2, MapUnit& target, bool allFirersSkirmish);
  int TerrainCover(int x1, int y1, int x2, int y2, const MapUnit& target);
  int CavalryAndFlankModifier(int x1, int y1, int x2, int y2, MapUnit& target, bool allFirersSkirmish);
  // value = value * a / b, then at least 1; b = 0 leaves the value before the bound.
  static void ScaleAtLeastOne(int& value, int a, int b);
  const MapUnit* SiegeTowerInHex(int x, int y) const;

  // Fire resolution (TargetResolve.cpp). The selected units of hex 1 fire at hex 2; the
  // target is the n-th non-leader there (1-based). Returns the fire report; the ammunition
  // and supply lines go to ammoReport.
  CharString ResolveFire(int x1, int y1, int x2, int y2, const int* positions, int count, int targetNumber,
                         CharString& ammoReport);
  // Indirect fire: the target hex moves two steps in directions drawn on the general
  // generator; a step off the map leaves it where it is.
  void ScatterHex(HexCoor& hex);
  // One combat unit of the hex, each with equal chance; null when there is none.
  UnitNode* PickRandomUnit(int x, int y);
  // Before a fire, turns each selected skirmisher of hex 1 toward hex 2.
  void TurnToFaceTarget(const int* positions, int count, int x1, int y1, int x2, int y2);
  // The facing nearest to the given one whose front holds the side s1 (or s2) toward the
  // target; a facing that is not one direction stays.
  static HexDirection FacingToward(HexDirection s1, HexDirection s2, HexDirection facing);
  // Records the fire for the interface: the hexes, the target unit and the first selected
  // non-leader (default units when there are none).
  void SetCurrentFire(const int* positions, int count, int x1, int y1, int x2, int y2, int targetNumber);
  // Spends the fire: fired marks, supply, ammunition checks; returns their report.
  CharString MarkFired(int x, int y, const int* positions, int count);
  // Casualty checks of the hex's leaders; `alone` counts only when the hex holds no men.
  CharString LeaderLossCheck(int x, int y, bool alone);
  // The casualty die of the leader at stack position `position`, fire's and melee's alike:
  // the combat generator reseeded for the leader at (x, y) in this turn and phase, then one
  // roll of the leader-loss die.
  int LeaderLossRoll(const MapUnit& leader, int x, int y, int position);
  // A unit that lost `loss` of its present strength takes the fatigue: as target fatigue
  // with chance loss / (max(25, strength / 10) + loss) on the general generator, else as
  // action fatigue. Fire and melee both tire their targets so.
  void AddHitFatigue(MapUnit& unit, int loss, int fatigue);
  // a / b, one more with chance (a mod b) / b on the general generator. A divisor below 1
  // does not divide: the whole of a is returned.
  static int StochasticDivide(int a, int b);

  CharString fireRefusal;
  bool reportRefusals = false;
  MapUnit currentFiringUnit;
  HexCoor currentFiringHex;
  MapUnit currentTargetUnit;
  HexCoor currentTargetHex;
  CharString targetHeader;  // the report of the fire value
  CharString fireNotes;     // pending notes of the additive modifiers
  int combatSeed = 0;
  bool verboseReports = false;  // reports add the target header and the loss ranges

private:
  // Stores the text when reporting is on; always false.
  bool Refuse(const CharString& text);
  bool IsOwnSide(const MapUnit& unit, int x, int y) const;
  // What the hex check found: its refusal, and the line of sight it traced when it came
  // that far. `report` asks the trace for its text.
  struct HexFireCheck {
    RuleRefusal refusal;
    std::optional<SightLineResult> sight;
  };
  HexFireCheck CheckFireAtHex(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report) const;
  RuleRefusal HexTargetRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const;
  RuleRefusal HexFacingRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const;
  HexFireCheck HexReachCheck(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report) const;
  RuleRefusal RangeOrWeatherRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const;
  // The captor of a captured gun of the hex; -1 when none.
  int CaptorNationOf(const MapUnit& unit, int x, int y) const;
  RuleRefusal CapturedGunRefusal(const MapUnit& unit, int x, int y) const;
  RuleRefusal UnitStateRefusal(const MapUnit& unit, int x, int y) const;
  RuleRefusal UnitArmRefusal(const MapUnit& unit, int x, int y) const;
  // The target's own modifiers of the fire value, each with its report line.
  int TargetModifiers(const MapUnit& firer, const MapUnit& target, int distance, int x1, int y1, int x2, int y2,
                      int value, CharString& lines);
  int AdditivePercent(const MapUnit& unit, int additivePercent);
  int WorksCover(int x, int y, DirectionSet facing) const;
  int WeatherModifier(const MapUnit& firer, int distance, int v, CharString& lines) const;

  enum class AmmoResult { Kept, Low, Out };
  std::string FireAtUnit(int x1, int y1, int x2, int y2, const int* positions, int count, UnitNode* target,
                         bool primary, int extra);
  // Appends the firer's value (and with verbose reports its loss range) to the detail.
  int LossReport(std::string& detail, const MapUnit& firer, const MapUnit& target, int x1, int y1, int distance,
                 int x2, int y2, int additivePercent);
  int DrawFireLoss(double value);
  // Applies the loss to the target; loss becomes what is booked (the whole strength when a
  // remnant is lost with the unit). True when the target was eliminated.
  bool ApplyFireLoss(std::string& result, UnitNode* target, int x1, int y1, int x2, int y2, int& loss,
                     int fatigue);
  // The stack positions of the hex's units that pass-through fire reaches, in stack order.
  std::vector<int> PassThroughTargets(int x, int y, const UnitNode* primary) const;
  bool IsPassThroughTarget(int x, int y, const MapUnit& unit, bool primary) const;
  // The guns fire through the chosen target at the units behind it.
  std::string FirePassThrough(int x1, int y1, int x2, int y2, const int* positions, int count, UnitNode* target);
  // Guns fire first at the bridge or the fort of the target hex. Sets `finished` when the
  // fire ends there: the hex is (or was left) empty.
  std::string FireAtStructures(int x1, int y1, int x2, int y2, const int* positions, int count, bool& finished);
  // The guns' fire at one structure; its value falls by the damage.
  std::string FireAtStructure(int x1, int y1, int x2, int y2, const int* positions, int count, bool bridge,
                              int& value);
  // Fire at a hex of leaders only: the firers' soft losses decide whether leaders are hit.
  std::string FireAtLeaders(int x1, int y1, int x2, int y2, const int* positions, int count);
  int StructureFireValue(std::string& detail, const MapUnit& unit, int x1, int y1, int distance, bool hard);
  std::string LossText(const MapUnit& target, int loss) const;
  // An unlimbered unit of the hex other than the eliminated one takes its fatigue.
  void PassFatigueOn(int x, int y, bool skirmishersOnly, int fatigue);
  AmmoResult AmmoCheck(MapUnit& unit, int x, int y, int index);
  bool ShipAmmoCheck(MapUnit& unit);

  // The target hex as every fire step sees it: no units known there, none seen from afar.
  bool IsEmptyTargetHex(int x, int y) const;
  // Ships under fire (TargetShips.cpp). The men of gunfire loss that make one vessel lost;
  // below 1, with the data error logged, when the vessel count has no ship factor.
  int ShipLossDivisor(const MapUnit& ship) const;
  // The hull gives way: its damage reached the threshold, or a trial per vessel lost sinks it.
  bool ShipSinks(const MapUnit& ship, int losses) const;
  // One unit of the hex among those `accept` answers true for, each with equal chance:
  // one draw on the general generator per accepted unit. Null when there is none.
  template <class Accept>
  UnitNode* PickRandomNode(int x, int y, Accept accept);
};

template <class Accept>
UnitNode* Target::PickRandomNode(int x, int y, Accept accept) {
  if (!unitStacks.Contains(x, y)) return nullptr;
  UnitNode* chosen = nullptr;
  int candidates = 0;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    if (!accept(node->value)) continue;
    if (RandomFraction(Draw::General) < 1.0 / ++candidates) chosen = node;
  }
  return chosen;
}
