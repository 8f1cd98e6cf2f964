// The works the orders of the Movement phase set units to, done, advanced or reported when
// the side's next Movement phase begins: breastworks, archer stakes, ladders left without
// attackers, repairs, random bridge damage and sappers, and guns setting up or recrewed.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"

namespace {

// The engine variant that has forts, ladders and sappers.
// Repairs add a twenty-fifth of the unit's men.
constexpr int kMenPerRepairPoint = 25;
// A ready value at or above it sets up for certain on the next try.
constexpr int kSecondSetUpChance = 66;
constexpr int kCertainSetUpChance = 100;

std::string UnitLine(const MapUnit& unit, int x, int y) {
  return "    " + unit.DisplayName().str() + HexLocationText(x, y).str() + "\n";
}

std::string Block(const char* heading, const std::string& lines) {
  return lines.empty() ? std::string() : heading + lines;
}

// The value of the hex's structure in the table, null for no hex.
template <class Structure>
int* ValueAt(HexTable<Structure>& table, HexCoor hex) {
  return table.Contains(hex.x, hex.y) ? &table[hex.x][hex.y].value : nullptr;
}

// "***** n batteries <outcome> out of m units checked *****", or nothing when none did.
CharString BatteryReport(int count, const char* outcome, int checked) {
  if (count == 0) return CharString();
  return CharString("***** " + std::to_string(count) + " batteries " + outcome + " out of " + std::to_string(checked) +
                    " units checked *****\n");
}

}  // namespace

CharString Scenario::BuildBreastworks(LinkedList<HexCoor>& /*changedHexes*/) {
  const int side = turnState.side;
  std::string lines;
  ForEachHex([&](int x, int y) {
    if (HexSide(x, y, 0) != side) return;
    for (MapUnit& unit : unitStacks[x][y]) {
      // A side that is no single hexside (a damaged file) is never built.
      if (!unit.Has(kBreastworks) || !unit.miningDirection.IsSingle() || !BreastworksRoll(unit)) continue;
      const HexDirection built = unit.miningDirection;
      AddBreastworks(x, y, DirectionSet(built.Value()));
      lines += UnitLine(unit, x, y);
      EndBreastworksOrders(x, y, built);
    }
  });
  return CharString(Block("**** Units constructed breastworks ****\n", lines));
}

bool Scenario::BreastworksRoll(const MapUnit& unit) const {
  const double chance = GetPdtTable()->breastworks.building / 100.0;
  for (int man = 0; man < unit.strength; ++man) {
    if (RandomFraction(Draw::General) <= chance) return true;
  }
  return false;
}

void Scenario::EndBreastworksOrders(int x, int y, HexDirection direction) {
  for (MapUnit& unit : unitStacks[x][y]) {
    if (unit.Has(kBreastworks) && unit.miningDirection == direction) {
      unit.Clear(kBreastworks);
      unit.miningDirection = HexDirection::None;
    }
  }
}

CharString Scenario::PlaceArcherStakes(LinkedList<HexCoor>& changedHexes) {
  const PdtTable& table = *GetPdtTable();
  if (!table.archerStakes.allowed) return CharString();
  const bool barred = table.WeatherHasFlag(kWeatherNoArcherStakes, weatherPeriod);
  const int side = turnState.side;
  std::string used;
  std::string failed;
  ForEachHex([&](int x, int y) {
    if (HexSide(x, y, 0) != side) return;
    // One unit a hex places or lifts the stakes of its facing and the next side clockwise.
    bool done = false;
    for (MapUnit& unit : unitStacks[x][y]) {
      if (!unit.Has(kStakesPlaced)) continue;
      if (!done) {
        if (!StakesRoll(unit) || barred) {
          failed += UnitLine(unit, x, y);
        } else {
          const HexDirection facing = unit.FacingDirection();
          const HexDirection next = facing.Clockwise();
          const DirectionSet stakes = HexStakes(x, y);
          const bool lift = stakes.Contains(facing) && stakes.Contains(next);
          for (const HexDirection stakeSide : {facing, next}) {
            if (lift) {
              RemoveStakes(x, y, stakeSide);
            } else {
              AddArcherStakes(x, y, DirectionSet(stakeSide.Value()));
            }
          }
          used += "    " + unit.DisplayName().str() + (lift ? " removed" : " added") + " Archer Stakes" +
                  HexLocationText(x, y).str() + "\n";
          done = true;
        }
      }
      unit.Clear(kStakesPlaced);
    }
    if (done) changedHexes.Append(HexCoor(x, y));
  });
  std::string report = Block("**** Units used archer stakes ****\n", used);
  if (barred) report += "**** Current weather does not permit the use of archer stakes ****\n";
  report += Block("**** Units failed to use archer stakes ****\n", failed);
  return CharString(report);
}

bool Scenario::StakesRoll(const MapUnit& unit) {
  return !unit.Has(kDisordered) || RandomFraction(Draw::General) >= 0.5;
}

CharString Scenario::RemoveUnmannedLadders(LinkedList<HexCoor>& changedHexes) {
  if (engineVariant != kSiegeEngineVariant) return CharString();
  const int side = turnState.side;
  std::string report;
  ForEachHex([&](int x, int y) {
    const DirectionSet ladder = HexLadder(x, y);
    if (ladder.Bits() == HexDirection::None.Value()) return;
    HexCoor wall;
    if (!grid.Neighbor(HexDirection(ladder.Bits()), x, y, wall)) return;
    bool taken = false;
    const int fort = FortIndex(wall.x, wall.y, taken);
    if (fort == 0) return;
    const int holder = fortGroups[fort - 1].holderSide;
    if (holder == -1) return;
    const int ladderSide = HexSide(x, y, 0);
    // The holder's troops stand on the ladder in its own turn, or hold the wall above an
    // empty ladder in either side's turn.
    const bool heldBelow = ladderSide == side && ladderSide == holder && HexStrength(x, y, true) != 0;
    const bool heldAbove =
        ladderSide == -1 && HexSide(wall.x, wall.y, 0) == holder && HexStrength(wall.x, wall.y, true) != 0;
    if (!heldBelow && !heldAbove) return;
    ClearLadder(x, y);
    report += "Unmanned enemy ladder" + HexLocationText(x, y).str() + " has been destroyed\n";
    changedHexes.Append(HexCoor(x, y));
  });
  return CharString(report);
}

CharString Scenario::RepairWorks(LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  std::string lines;
  ForEachHex([&](int x, int y) {
    if (HexSide(x, y, 0) == side) lines += RepairInHex(x, y, changedHexes).str();
  });
  return CharString(Block("**** Units repairing bridges / fort wall ****\n", lines));
}

CharString Scenario::RepairInHex(int x, int y, LinkedList<HexCoor>& changedHexes) {
  std::string lines;
  for (MapUnit& unit : unitStacks[x][y]) {
    if (!unit.Has(kRepairing)) continue;
    const HexCoor bridge = FindBridgeToRepair(unit, x, y);
    const HexCoor wallA = FacedWallA(unit, x, y, true);
    const HexCoor wallB = FacedWallB(unit, x, y, true);
    if (bridge == HexCoor() && wallA == HexCoor() && wallB == HexCoor()) {
      unit.Clear(kRepairing);
      changedHexes.Append(HexCoor(x, y));
      continue;
    }
    // A unit that finishes one structure still works on the others in front of it.
    if (!IsInGoodOrder(unit)) continue;
    RepairStructure(unit, x, y, bridge, ValueAt(bridges, bridge), kFullBridgeValue, changedHexes, lines);
    RepairStructure(unit, x, y, wallA, ValueAt(wallsA, wallA), kFullWallValue, changedHexes, lines);
    RepairStructure(unit, x, y, wallB, ValueAt(wallsB, wallB), kFullWallValue, changedHexes, lines);
  }
  return CharString(lines);
}

void Scenario::RepairStructure(MapUnit& unit, int x, int y, HexCoor target, int* value, int fullValue,
                               LinkedList<HexCoor>& changedHexes, std::string& lines) {
  if (!value || HexSide(target.x, target.y, 0) == OtherSide(turnState.side)) return;
  *value += unit.strength / kMenPerRepairPoint;
  if (*value >= fullValue) {
    *value = fullValue;
    unit.Clear(kRepairing);
    changedHexes.Append(HexCoor(x, y));
  }
  lines += UnitLine(unit, x, y);
  changedHexes.Append(target);
}

CharString Scenario::SapperDamage(LinkedList<HexCoor>& changedHexes) {
  std::string report;
  if (RandomBridgeDamage(changedHexes, report)) return CharString(report);
  if (engineVariant != kSiegeEngineVariant || GetPdtTable()->general.wallDamage == 0) return CharString();
  const int side = turnState.side;
  ForEachHex([&](int x, int y) {
    for (MapUnit& unit : unitStacks[x][y]) {
      if (UnitSide(unit) != side || !unit.item->IsEngineer() || !unit.Has(kMining) || !IsInGoodOrder(unit) ||
          unit.miningDirection == HexDirection::None) {
        continue;
      }
      SapperBlow(unit, x, y, changedHexes, report);
    }
  });
  return CharString(report);
}

bool Scenario::RandomBridgeDamage(LinkedList<HexCoor>& changedHexes, std::string& report) {
  const int damageValue = GetPdtTable()->general.bridgeDamage;
  if (damageValue == 0 || RandomFraction(Draw::General) >= 0.5) return false;
  RandomTieBreaker pick(&TieBreakRandom());
  HexCoor picked;
  ForEachHex([&](int x, int y) {
    if (bridges.At(x, y).value > 0 && pick.TakeTie()) picked = HexCoor(x, y);
  });
  if (picked == HexCoor()) return false;
  int& value = bridges[picked.x][picked.y].value;
  const int damage = std::min(static_cast<int>(RandomFraction(Draw::General) * damageValue) + 1, value);
  value -= damage;
  if (value == 0) EliminateHex(picked.x, picked.y);
  changedHexes.Append(picked);
  report += "Bridge damage" + HexLocationText(picked.x, picked.y).str() + " of " + std::to_string(damage) + " pts\n";
  return true;
}

void Scenario::SapperBlow(MapUnit& sapper, int x, int y, LinkedList<HexCoor>& changedHexes, std::string& report) {
  HexCoor target;
  if (!grid.Neighbor(sapper.miningDirection, x, y, target) || !IsStandingWallOrTower(target.x, target.y)) return;
  // The hex's first structure in the order wall A, wall B, tower A, tower B takes the blow.
  struct Struck {
    HexTable<FortStructure>* table;
    int damageValue;
    const char* name;
  };
  const GeneralData& general = GetPdtTable()->general;
  const std::array<Struck, 4> order{{{&wallsA, general.wallDamage, "Wall"},
                                     {&wallsB, general.wallDamage, "Wall"},
                                     {&towersA, general.towerDamage, "Tower"},
                                     {&towersB, general.towerDamage, "Tower"}}};
  const auto struck = std::ranges::find_if(order, [&](const Struck& candidate) {
    return (*candidate.table)[target.x][target.y].sides.Bits() != HexDirection::None.Value();
  });
  FortStructure& structure = (*struck->table)[target.x][target.y];
  const WeaponRecord* weapon = sapper.item->Weapon();
  const double force = (weapon ? weapon->meleeAttack : 0.0) * sapper.strength;
  // Without a damage value of its own the structure takes no damage from sappers.
  int damage = struck->damageValue == 0 ? 0 : static_cast<int>(force / struck->damageValue);
  // Compared rather than subtracted: a value below 0 from a damaged file must not wrap round.
  if (damage >= structure.value) {
    damage = structure.value;
    structure.value = 0;
    sapper.ToggleMining(HexDirection::None);
    changedHexes.Append(target);
    EliminateHex(target.x, target.y);
    CancelMiningAgainst(target.x, target.y);
  } else {
    structure.value -= damage;
  }
  if (damage > 0) {
    report += std::string(struck->name) + " damage" + HexLocationText(target.x, target.y).str() + " is " +
              std::to_string(damage) + " pts from Sapper" + HexLocationText(x, y).str() + "\n";
  }
}

CharString Scenario::SetUpArtillery(LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int setUp = 0;
  ForEachHex([&](int x, int y) {
    if (HexSide(x, y, 0) != side) return;
    bool anyChecked = false;
    for (MapUnit& unit : unitStacks[x][y]) {
      if (unit.weaponReady == 0 || UnitSide(unit) != side) continue;
      ++checked;
      anyChecked = true;
      const double draw = RandomFraction(Draw::General) * 100;
      if (unit.weaponReady > draw) {
        unit.weaponReady = 0;
        ++setUp;
      } else {
        unit.weaponReady = unit.weaponReady < kSecondSetUpChance ? kSecondSetUpChance : kCertainSetUpChance;
      }
    }
    if (anyChecked) changedHexes.Append(HexCoor(x, y));
  });
  return BatteryReport(setUp, "setup", checked);
}

CharString Scenario::RecrewGuns(LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int recrewed = 0;
  ForEachHex([&](int x, int y) {
    const int hexSide = HexSide(x, y, 0);
    // Guns in a hex the other side holds are captured, not waiting for a crew.
    if (hexSide != side && !(hexSide == -1 && HasUnits(x, y))) return;
    bool anyRecrewed = false;
    for (MapUnit& unit : unitStacks[x][y]) {
      if (!unit.Has(kUncrewed) || UnitSide(unit) != side) continue;
      ++checked;
      if (!CanRecrewAt(x, y)) continue;
      unit.Clear(kUncrewed);
      // The new crew fights with the lowest rating for the rest of the game.
      unit.Set(kReplacementLeader);
      ++recrewed;
      anyRecrewed = true;
    }
    if (anyRecrewed) changedHexes.Append(HexCoor(x, y));
  });
  return BatteryReport(recrewed, "recrewed", checked);
}

bool Scenario::CanRecrewAt(int x, int y) const {
  if (HexHasInfantry(x, y)) return true;
  const std::vector<HexCoor> neighbors = grid.Neighbors(x, y);
  return std::ranges::any_of(neighbors, [&](HexCoor neighbor) {
    return HexSide(neighbor.x, neighbor.y, 0) == turnState.side && HexHasInfantry(neighbor.x, neighbor.y);
  });
}
