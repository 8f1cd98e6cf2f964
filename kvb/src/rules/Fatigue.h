#pragma once

#include <memory>

#include "kvb/src/rules/Replace.h"

class PdtTable;
struct MapUnit;

// The optional rule "Night Movement Fatigue": activity at night tires units.
inline constexpr unsigned kRuleNightMovementFatigue = 0x2000000;

// A layer of the game object: fatigue from moving and fighting. It owns the parameter
// data table of the scenario; every layer reaches it through GetPdtTable.
class Fatigue : public Replace {
public:
  Fatigue();
  ~Fatigue() override;

  // The fatigue band the unit's fatigue points fall in: 0 below 300, 1 below 600, else 2.
  static int FatigueLevel(const MapUnit& unit);

  // Reads the map and the order of battle, then the parameter file the scenario names
  // from the "Data" folder over the defaults; without one the defaults stay.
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

private:
  // Leaving work and the first activity since the last recovery, under the night rule.
  void ApplyNightActivity(MapUnit& unit, bool night) const;
  bool ReadParameterFile(CharString& errorText);

  std::unique_ptr<PdtTable> parameters_;
};
