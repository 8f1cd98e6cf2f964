#pragma once

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/tables/EngineVariant.h"

class Control;
class NationTable;
class PdtTable;
struct LoadRecord;
struct TerrainValues;
struct WeaponRecord;

// What the parameter report reads: the parameter table with the title's nations and
// switches, the scenario's settings, the weapon list and the damage tables.
struct ParameterReportSource {
  const PdtTable& table;
  const NationTable& nations;
  const LinkedList<WeaponRecord>& weapons;
  const LoadDamageTable* softDamage = nullptr;  // null when the tables are not built
  const LoadDamageTable* hardDamage = nullptr;
  int engineVariant = kFirstEngineVariant;
  bool hasRail = false;
  bool hasArcherStakes = false;
  int gameType = 0;     // hexside feature "Creek" costs are shown only for game type 2
  int scaleSwitch = 0;  // 1: 40-metre hexes; 0: 100-metre hexes
};

// The running game's source: its table, weapons and damage tables with the running
// title's nations and switches.
ParameterReportSource ParameterReportSourceOf(const Control& game);

// The report's line end.
inline constexpr const char* kReportLineEnd = "\r\n";

// The parameter data report: every table value under its label, section after section,
// as one plain text with "\r\n" line ends. A percentage of a base of 0 reads "Undefined"
// and a quotient by a divisor of 0 (or below, where only a positive one counts) "ERROR".
class ParameterReport {
public:
  explicit ParameterReport(const ParameterReportSource& source) : source_(source) {}

  std::string Text();

private:
  void GeneralData();
  void TimeParameters();
  void StackingParameters();
  void ExtendedLineValues();
  void CommandDistances();
  void FatigueParameters();
  void MovementParameters();
  void FacingCosts(const char* title, int infantry, int cavalry, int artillery);
  void BreastworksAndStakes();
  void FortificationValues();
  void AmmoLossValues();
  void CombatValues();
  void LeaderLossValues();
  void HeightValues();
  void NationModifiers();
  void MarchModifiers();
  void CasualtyMultipliers();
  void WeaponData();
  void Weapon(const WeaponRecord& weapon);
  void LoadLines(const WeaponRecord& weapon, int slot, const LoadRecord& load);
  void Weather();

  // The twelve terrain values, the hexside feature values (the "Creek" value as 0 unless
  // it counts) and the elevation value, four to a line, each followed by the unit.
  void TerrainBlock(const char* title, const TerrainValues& values, const char* unit, bool creekCounts);
  // A nation's name with its colon, filled to the width, after the indent.
  void NationLabel(int nation, int width);
  int NationCount() const;
  bool SiegeVariant() const { return source_.engineVariant == kSiegeEngineVariant; }

  // The next item filled out with blanks to the width: after it (left) or before it.
  template <class Item>
  void Left(int width, const Item& item) {
    out_ << std::left << std::setw(width) << item;
  }
  template <class Item>
  void Right(int width, const Item& item) {
    out_ << std::right << std::setw(width) << item << std::left;
  }

  const ParameterReportSource& source_;
  std::ostringstream out_;
};
