// The text forms in which remote play sends one hex's full state, the withdrawn units and
// the side totals between the two computers of a game.

#include <istream>
#include <ostream>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

namespace {

// Stores the value only when it reads.
void ReadInto(std::istream& in, int& target) {
  int value = 0;
  if (ReadIntField(in, value)) target = value;
}

void ReadInto(std::istream& in, DirectionSet& target) {
  DirectionSet value;
  if (!value.Read(in).fail()) target = value;
}

void WriteFort(std::ostream& out, const FortStructure& fort) {
  out << ' ';
  fort.sides.Write(out) << ' ' << fort.value << ' ';
  fort.interiorAccess.Write(out);
}

// Every structure travels with its interior access, so that both computers agree on how
// the fort is entered.
void ReadFort(std::istream& in, FortStructure& fort) {
  ReadInto(in, fort.sides);
  ReadInto(in, fort.value);
  ReadInto(in, fort.interiorAccess);
}

}  // namespace

void Forces::WriteHexState(std::ostream& out, HexCoor hex) const {
  const int x = hex.x;
  const int y = hex.y;
  const UnitStack& stack = unitStacks.At(x, y);
  out << stack.Count();
  for (const MapUnit& unit : stack) {
    out << ' ';
    unit.Write(out, *orderOfBattle);
  }
  out << ' ' << spotted[0].At(x, y) << ' ' << spotted[1].At(x, y) << ' ' << objectives.At(x, y).holder << ' '
      << meleeMarks.At(x, y);
  for (int table = 0; table < LossTableCount(); ++table) out << ' ' << lossTables[table].At(x, y);
  out << ' ';
  breastworks.At(x, y).Write(out) << ' ';
  archerStakes.At(x, y).Write(out) << ' ';
  bridges.At(x, y).sides.Write(out) << ' ' << bridges.At(x, y).value;
  for (const HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) {
    WriteFort(out, table->At(x, y));
  }
}

bool Forces::ReadHexState(std::istream& in, HexCoor hex, bool applySpotting) {
  // The hex comes from the other computer: every table is sized by this map.
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const int x = hex.x;
  const int y = hex.y;
  UnitStack& stack = unitStacks[x][y];
  stack.Clear();
  int count = 0;
  ReadIntField(in, count);
  for (int i = 0; i < count; ++i) {
    MapUnit unit;
    if (!unit.Read(in, *orderOfBattle, heldFileVersion)) break;
    stack.Append(unit);
  }
  int levels[2] = {0, 0};
  ReadIntField(in, levels[0]);
  if (heldFileVersion >= kSpottedSideVersion) {
    ReadIntField(in, levels[1]);
  } else {
    levels[1] = levels[0];
  }
  if (applySpotting && in) {
    spotted[0][x][y] = levels[0];
    spotted[1][x][y] = levels[1];
  }
  ReadInto(in, objectives[x][y].holder);
  in >> meleeMarks[x][y];
  for (int table = 0; table < LossTableCount(); ++table) ReadInto(in, lossTables[table][x][y]);
  ReadInto(in, breastworks[x][y]);
  ReadInto(in, archerStakes[x][y]);
  ReadInto(in, bridges[x][y].sides);
  ReadInto(in, bridges[x][y].value);
  for (HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) ReadFort(in, (*table)[x][y]);
  return true;
}

void Forces::WriteWithdrawnUnits(std::ostream& out) const {
  out << withdrawnUnits.Count();
  for (const WithdrawnUnit& withdrawn : withdrawnUnits) {
    out << '\n';
    withdrawn.Write(out, *orderOfBattle);
  }
}

void Forces::ReadWithdrawnUnits(std::istream& in) {
  withdrawnUnits.Clear();
  int count = 0;
  ReadIntField(in, count);
  for (int i = 0; i < count; ++i) {
    WithdrawnUnit withdrawn;
    std::string ignored;
    if (!withdrawn.Read(in, *orderOfBattle, heldFileVersion, ignored)) break;
    withdrawnUnits.Append(withdrawn);
  }
}

void Forces::WriteSideTotals(std::ostream& out) const {
  for (int nation = 0; nation < Nations().NationCount(); ++nation) out << supplyPoints[nation] << ' ';
  WriteSideState(out);
}

bool Forces::ReadSideTotals(std::istream& in) {
  for (int nation = 0; nation < Nations().NationCount(); ++nation) ReadIntField(in, supplyPoints[nation]);
  return SupplyPointsInRange() && ReadSideState(in);
}
