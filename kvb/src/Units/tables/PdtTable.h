#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/tables/NationLimits.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"

struct MapUnit;

inline constexpr int kWeaponLetterCount = 26;
inline constexpr int kRangeStepCount = 100;
inline constexpr int kWeaponLetterFlagCount = 7;

using PerNation = std::array<int, kMaxNations>;
using PerTerrain = std::array<int, kTerrainTypeCount>;
using PerFeature = std::array<int, kHexsideFeatureCount>;

constexpr PerNation PerNationFilled(int value) {
  PerNation values{};
  values.fill(value);
  return values;
}

struct GeneralData {
  int firstSide = 0;  // the side that moves first in every turn
  int bridgeDamage = 0;
  int wallDamage = 0;
  int gateDamage = 0;
  int towerDamage = 0;
  double cavalryChargeFactor = 3.0;
  int cavalryChargeMultiple = 4;

  friend bool operator==(const GeneralData&, const GeneralData&) = default;
};

struct TimeParameters {
  int dawnHour = 6;
  int dawnMinute = 0;
  int duskHour = 18;
  int duskMinute = 0;
  int dayTurnMinutes = 0;
  int nightTurnMinutes = 0;
  int twilightHours = 1;
  int twilightVisibility = 8;  // hexes

  friend bool operator==(const TimeParameters&, const TimeParameters&) = default;
};

struct StackingParameters {
  int maxCounters = 8;
  int strengthPoint = 25;  // men
  int maxStacking = 2000;  // men
  int maxFortStacking = 1000;
  int menPerGun = 125;      // "Art Max Stacking" is Max Stacking over this, in guns
  int cavalryDivisor = 3;   // "Cav Max Stacking" is Max Stacking over this, in men
  int skirmisherFraction = 0;  // n of 1/n
  int squadronFraction = 0;    // n of 1/n
  int gunCounters = 4;       // counter points of a gun unit, and the counter allowance for artillery
  int cavalryCounters = 4;   // counter points of a cavalry unit

  friend bool operator==(const StackingParameters&, const StackingParameters&) = default;
};

struct ExtendedLineValues {
  int twoLineInfantry = 0;  // men
  int threeLineInfantry = 0;
  int fourLineInfantry = 0;
  int artillery = 10;  // guns

  friend bool operator==(const ExtendedLineValues&, const ExtendedLineValues&) = default;
};

// Command distances in hexes, per organisation level and nation.
struct CommandDistances {
  PerNation brigade{};
  PerNation division{};
  PerNation corps{};
  PerNation army{};
  PerNation wing{};

  friend bool operator==(const CommandDistances&, const CommandDistances&) = default;
};

struct FatigueParameters {
  int maxFatigue = 0;
  int dayRecovery = 0;    // percent
  int nightRecovery = 0;  // percent

  friend bool operator==(const FatigueParameters&, const FatigueParameters&) = default;
};

struct MovementParameters {
  int rearMove = 0;
  int disorderNumerator = 1;  // "Disorder Movement" a/b
  int disorderDenominator = 2;

  friend bool operator==(const MovementParameters&, const MovementParameters&) = default;
};

// A value per terrain type, per hexside feature and per elevation level.
struct TerrainValues {
  PerTerrain terrain{};
  PerFeature hexside{};
  int elevation = 0;

  friend bool operator==(const TerrainValues&, const TerrainValues&) = default;
};

// The movement-cost rows, one per mover class.
enum class MoverClass { LineInfantry, ColumnInfantry, Cavalry, Artillery, SupplyWagon };
inline constexpr int kMoverClassCount = 5;

struct ArmCosts {
  int infantry = 0;
  int cavalry = 0;
  int artillery = 0;

  friend bool operator==(const ArmCosts&, const ArmCosts&) = default;
};

struct BreastworksValues {
  int movement = 0;
  int combat = 0;    // percent
  int building = 0;  // percent

  friend bool operator==(const BreastworksValues&, const BreastworksValues&) = default;
};

struct ArcherStakesValues {
  bool allowed = false;
  int movement = 0;

  friend bool operator==(const ArcherStakesValues&, const ArcherStakesValues&) = default;
};

struct FortificationValues {
  int abatisMovement = 6;
  int abatisFire = 0;  // percent
  int trenchMovement = 6;
  int trenchFire = -50;  // percent
  int fortWallFire = -50;
  int fortGateFire = -50;
  int fortTowerFire = -50;

  friend bool operator==(const FortificationValues&, const FortificationValues&) = default;
};

// The siege switch's second form: the computer sends a force outside every fort to the
// nearest target when it is nearer than any gate, and keeps a force in a fort its side
// holds there to defend it.
inline constexpr int kSecondSiegeMode = 2;

struct SiegeValues {
  int active = 0;  // 0 off; 1 or kSecondSiegeMode on
  int fatigue = -20;  // fatigue points per turn
  int fatigueStartTurn = 10;
  int ladderMeleeModifier = 0;  // percent

  friend bool operator==(const SiegeValues&, const SiegeValues&) = default;
};

struct AmmoLossValues {
  int dieSize = 24;
  PerNation infantry{};  // thresholds
  PerNation artillery{};
  int ships = 5;  // percent

  friend bool operator==(const AmmoLossValues&, const AmmoLossValues&) = default;
};

struct FireModifiers {
  int enfiladed = 0;  // percent
  int cavalry = 0;    // percent
  int fanaticism = 2;

  friend bool operator==(const FireModifiers&, const FireModifiers&) = default;
};

struct ArtilleryCombatValues {
  int melee = 8;  // men per gun
  int fire = 50;  // men per gun

  friend bool operator==(const ArtilleryCombatValues&, const ArtilleryCombatValues&) = default;
};

struct LeaderLossValues {
  int base = 100;
  PerNation fireWound{};
  PerNation fireKill{};
  PerNation meleeWound{};
  PerNation meleeCapture{};
  PerNation meleeKill{};

  friend bool operator==(const LeaderLossValues&, const LeaderLossValues&) = default;
};

struct HeightValues {
  PerTerrain terrain{};
  int man = 0;
  int fortWall = 0;
  int fortGate = 0;
  int fortTower = 0;

  friend bool operator==(const HeightValues&, const HeightValues&) = default;
};

struct NationModifiers {
  PerNation columnFire = PerNationFilled(5);
  PerNation columnMelee{};
  PerNation lineDisorder = PerNationFilled(8);
  PerNation artilleryResupply = PerNationFilled(10);

  friend bool operator==(const NationModifiers&, const NationModifiers&) = default;
};

struct MarchModifiers {
  PerNation fire = PerNationFilled(5);
  PerNation melee{};
  PerNation cavalryThreshold{};
  PerNation infantryThreshold{};

  friend bool operator==(const MarchModifiers&, const MarchModifiers&) = default;
};

// Per mille of the fire or melee value.
struct CasualtyMultipliers {
  double fireLow = 4.0;
  double fireHigh = 20.0;
  double attackLow = 40.0;
  double attackHigh = 160.0;
  double defenseLow = 20.0;
  double defenseHigh = 100.0;
  double combatFatigue = 3.0;  // the fatigue a loss causes

  friend bool operator==(const CasualtyMultipliers&, const CasualtyMultipliers&) = default;
};

// The values of one weapon type letter, with tables indexed by range 1 to 100 hexes.
struct WeaponLetterValues {
  std::array<bool, kWeaponLetterFlagCount> flags{false, true, false, false, false, false, false};
  std::array<double, 2> multipliers{1.0, 1.0};
  std::array<double, kRangeStepCount> firstTable{};
  std::array<double, kRangeStepCount> secondTable{};

  friend bool operator==(const WeaponLetterValues&, const WeaponLetterValues&) = default;
};

// How a loss is taken from its range.
enum class LossDraw { Random, Midpoint };

// The parameter data table: the numbers the rules work with, filled from a scenario's
// parameter file. Fields start at their defaults; the defaults freeze the clock and
// make movement free.
class PdtTable {
public:
  // Stores the number of nations and restores every default.
  void Reset(int nationCount);
  // Every field but the nation count to its default; empties the weather list.
  void ResetDefaults();

  // The movement points of a unit this turn.
  int MovementAllowance(const MapUnit& unit, bool asDisordered) const;

  int FireLoss(double fireValue, LossDraw draw) const;
  int AttackLoss(double value, LossDraw draw) const;
  int DefenseLoss(double value, LossDraw draw) const;

  // "Siege Scenario Active", only in engine variant 1.
  bool IsSiegeScenario() const;
  // Whether the nations have column-of-march thresholds: the column-of-march switch.
  bool HasMarchThresholds() const;

  // Weather entries are addressed from 1; 0 and indexes past the list give neutral values.
  int WeatherMoveCost(int index) const;
  int WeatherArtilleryFire(int index) const;
  int WeatherFire(int index) const;
  int WeatherAttackMod(int index) const;
  int WeatherChance(int index) const;
  int WeatherVisibility(int index) const;
  bool WeatherHasFlag(std::uint32_t flag, int index) const;
  CharString WeatherName(int index) const;
  GameDateTime WeatherStart(int index) const;

  // The weather list's text form: marker 1 before each entry, any other marker ends it.
  // Entries read before a failure stay; why (when given) says what is wrong with the
  // start of an entry that fails on it.
  bool ReadWeatherPeriods(std::istream& in, std::string* why = nullptr);

  // Reads a parameter file over the defaults (docs/formats/parameter-data.md). On failure
  // the table holds what was read and the error names the file, the line and the reason.
  bool Read(std::istream& in, const std::string& fileName, std::string& error);
  void Write(std::ostream& out) const;

  friend bool operator==(const PdtTable&, const PdtTable&) = default;

  int nationCount = 1;  // the number of nations at the last reset
  int fileVersion = 0;  // the version of the file read into the table
  CharString title;
  CharString description;
  GeneralData general;
  TimeParameters time;
  StackingParameters stacking;
  ExtendedLineValues extendedLine;
  CommandDistances command;
  FatigueParameters fatigue;
  MovementParameters movement;
  std::array<TerrainValues, kMoverClassCount> movementCosts{};  // indexed by MoverClass
  ArmCosts changeFacing;
  ArmCosts aboutFace;
  BreastworksValues breastworks;
  ArcherStakesValues archerStakes;
  FortificationValues fortification;
  SiegeValues siege;
  AmmoLossValues ammoLoss;
  FireModifiers fireModifiers;
  ArtilleryCombatValues artilleryCombat;
  TerrainValues terrainCombat;
  LeaderLossValues leaderLoss;
  HeightValues heights;
  NationModifiers nationModifiers;
  MarchModifiers marchModifiers;
  CasualtyMultipliers casualty;
  std::array<WeaponLetterValues, kWeaponLetterCount> weaponLetters{};  // 'A' to 'Z'
  std::vector<WeatherPeriod> weather;

private:
  const WeatherPeriod* WeatherAt(int index) const;
  // A field of the entry at the index, or the neutral value.
  template <class Value>
  Value WeatherField(int index, Value WeatherPeriod::*field, Value none) const;
};

// A whole loss between low and high per mille of a value: a draw of the combat generator
// makes every whole loss from the low to the high end possible.
int DrawLossInRange(double value, double low, double high);
// The middle of that range.
int MidLossInRange(double value, double low, double high);
