#pragma once

#include <memory>

#include "kvb/src/rules/Replace.h"

class PdtTable;
struct MapUnit;

// A layer of the game object: fatigue from moving and fighting. It owns the parameter
// data table of the scenario; every layer reaches it through GetPdtTable.
class Fatigue : public Replace {
public:
  Fatigue();
  ~Fatigue() override;

  // The fatigue band the unit's fatigue points fall in: 0 below 300, 1 below 600, else 2.
  static int FatigueLevel(const MapUnit& unit);

  // Reads the map and the order of battle, then the parameter file the scenario names
  // from the "Data" folder over the defaults; without one the defaults stay. A file that
  // is missing or does not read is reported with its path; the scenario read that asked
  // for it then puts the whole game back as it was.
  bool Read(CharString& errorText) override;
  PdtTable* GetPdtTable() const override;

  // Adds fatigue up to the table's "Max Fatigue" (the amount may be negative); a unit
  // already at the maximum gains nothing and, when asked, gets the disorder-check mark. A
  // gun without crew is left alone. A ship is then checked against its damage thresholds.
  void AddFatigue(MapUnit& unit, int amount, bool markForCheck) const;
  // A combat unit spent movement or mode-change points: it stops working on repairs or
  // breastworks and is marked as having moved, each costing or adding 50 points at night
  // under "Night Movement Fatigue"; a charging unit tires by 15 more.
  void MarkUnitMoved(MapUnit& unit, bool night) const;
  // The fatigue a combat of the base amount a causes: 2a plus a draw of the general
  // generator below (F - 2) * a + 1, F being the table's combat fatigue factor; at least
  // a; tripled on the small scale.
  int CombatFatigueAmount(int base) const;
  // Combat fatigue that asks no check of its own: for a combat unit or ship that fires or
  // attacks, and for one fired on or attacked whose loss asks none. Its fatigue rises (a
  // unit already at the maximum gets the disorder-check mark instead) and it is engaged;
  // the activity counts as in MarkUnitMoved, without the charge.
  void AddActionFatigue(MapUnit& unit, int amount, bool night) const;
  // Combat fatigue with a disorder check, for a combat unit or ship fired on or attacked:
  // as AddActionFatigue, and it always gets the disorder-check mark; for a ship only the
  // fatigue and the marks count.
  void AddTargetFatigue(MapUnit& unit, int amount, bool night) const;
  // A unit starts (or stops) work: at night under "Night Movement Fatigue" 50 points more
  // (less); nothing otherwise.
  void NightWorkFatigue(MapUnit& unit, bool night, bool start) const;

private:
  // Leaving work and the first activity since the last recovery, under the night rule.
  void ApplyNightActivity(MapUnit& unit, bool night) const;
  bool IsNightRule(bool night) const;
  // Fatigue and the engaged bit of a combat; false for anything but units and ships.
  bool AddEngagementFatigue(MapUnit& unit, int amount) const;
  bool ReadParameterFile(CharString& errorText);

  std::unique_ptr<PdtTable> parameters_;
};
