// The text forms in which remote play sends one hex's full state, the withdrawn units and
// the side totals between the two computers of a game. The forms come from the other
// computer: each is parsed whole into a record, every count bounded and every unit path
// checked, before anything of the game changes.

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/RemoteForms.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// Both overloads answer whether the stream is still good, so that reads can be chained with &&.
bool ReadValue(std::istream& in, int& value) { return !ReadIntField(in, value).fail(); }

bool ReadValue(std::istream& in, DirectionSet& value) { return !value.Read(in).fail(); }

void WriteFort(std::ostream& out, const FortStructure& fort) {
  out << ' ';
  fort.sides.Write(out) << ' ' << fort.value << ' ';
  fort.interiorAccess.Write(out);
}

// Every structure travels with its interior access, so that both computers agree on how
// the fort is entered.
bool ReadFort(std::istream& in, FortStructure& fort) {
  return ReadValue(in, fort.sides) && ReadValue(in, fort.value) && ReadValue(in, fort.interiorAccess);
}

// Always false, so a parser can store the reason and return in one statement.
bool Refuse(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

// Completes a sentence such as "the unit count ..." and serves as the reason when a unit's own
// reader gives none.
constexpr const char* kFormEnds = "ends early or holds a value that is no number";

}  // namespace

// The upper limit for any unit count in a form: an order of battle with 40 units allows 80
// records.
int Forces::MaxUnitRecords() const {
  LinkedList<Item*> units;
  orderOfBattle->CollectUnits(units);
  // A unit in column of march stands as two halves.
  return 2 * units.Count();
}

bool Forces::ParseUnitCount(std::istream& in, int& count, std::string& why) const {
  if (!ReadValue(in, count)) return Refuse(why, std::string("the unit count ") + kFormEnds);
  const int most = MaxUnitRecords();
  // Tested before the callers reserve memory, so a senseless count is refused instead of asking
  // for a huge or negative size.
  if (count < 0 || count > most) {
    return Refuse(why, "unit count " + std::to_string(count) + " outside 0 to " + std::to_string(most));
  }
  return true;
}

// The fields have no names in the text, so their order must match ParseHexState exactly. A field
// added here needs its place there, in HexStateRecord and in ApplyHexState.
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
  // The number of loss tables is not sent, so both computers must agree on LossTableCount().
  for (int table = 0; table < LossTableCount(); ++table) out << ' ' << lossTables[table].At(x, y);
  out << ' ';
  breastworks.At(x, y).Write(out) << ' ';
  archerStakes.At(x, y).Write(out) << ' ';
  bridges.At(x, y).sides.Write(out) << ' ' << bridges.At(x, y).value;
  // This order of tables fixes the places in record.forts, and ApplyHexState walks the same list.
  for (const HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) {
    WriteFort(out, table->At(x, y));
  }
}

bool Forces::ParseHexState(std::istream& in, HexStateRecord& record, std::string& why) const {
  // A record used before must not bring along old units or values.
  record = HexStateRecord();
  int count = 0;
  if (!ParseUnitCount(in, count, why)) return false;
  record.units.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    MapUnit unit;
    std::string reason;
    if (!unit.Read(in, *orderOfBattle, heldFileVersion, reason)) {
      // Units are numbered from 1 in the message, so a failure at i = 2 reads "unit 3: ...".
      return Refuse(why, "unit " + std::to_string(i + 1) + ": " + (reason.empty() ? kFormEnds : reason));
    }
    record.units.push_back(unit);
  }
  ReadValue(in, record.spotted[0]);
  // Before the spotting side was kept, one level stood for both sides.
  record.spotted[1] = record.spotted[0];
  if (heldFileVersion >= kSpottedSideVersion) ReadValue(in, record.spotted[1]);
  ReadValue(in, record.holder);
  ReadValue(in, record.meleeMarks);
  // Sized here because ApplyHexState reads one entry for each loss table without checking.
  record.losses.resize(static_cast<std::size_t>(LossTableCount()));
  for (int& losses : record.losses) ReadValue(in, losses);
  ReadValue(in, record.breastworks);
  ReadValue(in, record.archerStakes);
  ReadValue(in, record.bridge.sides);
  ReadValue(in, record.bridge.value);
  for (FortStructure& fort : record.forts) ReadFort(in, fort);
  // The single reads above go unchecked, because a failure in any of them leaves the stream failed
  // until this test.
  if (in.fail()) return Refuse(why, std::string("the hex state ") + kFormEnds);
  // A holder of -1 means none and is accepted. With 8 nations, -1 to 7 pass and 8 is refused.
  if (record.holder < -1 || record.holder >= Nations().NationCount()) {
    return Refuse(why, "objective holder " + std::to_string(record.holder) + " is no nation");
  }
  return true;
}

// Expects a record that ParseHexState has accepted, since its values are stored as they are. When
// applySpotting is false, both spotting levels of the hex stay as they were.
bool Forces::ApplyHexState(HexCoor hex, const HexStateRecord& record, bool applySpotting) {
  // Every table is sized by this map.
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const int x = hex.x;
  const int y = hex.y;
  UnitStack& stack = unitStacks[x][y];
  // The record replaces the stack instead of adding to it, and its order becomes the order of the
  // stack.
  stack.Clear();
  for (const MapUnit& unit : record.units) stack.Append(unit);
  if (applySpotting) {
    spotted[0][x][y] = record.spotted[0];
    spotted[1][x][y] = record.spotted[1];
  }
  // Only the holder travels; the objective's values and kind are left alone.
  objectives[x][y].holder = record.holder;
  meleeMarks[x][y] = record.meleeMarks;
  for (int table = 0; table < LossTableCount(); ++table) lossTables[table][x][y] = record.losses[table];
  breastworks[x][y] = record.breastworks;
  archerStakes[x][y] = record.archerStakes;
  bridges[x][y] = record.bridge;
  // Counts along with the table list, so forts[0] goes to wallsA and forts[4] to towersB.
  std::size_t fort = 0;
  for (HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) {
    (*table)[x][y] = record.forts[fort++];
  }
  return true;
}

// The count comes first and each unit starts on a new line. An empty list is written as "0" alone.
void Forces::WriteWithdrawnUnits(std::ostream& out) const {
  out << withdrawnUnits.Count();
  for (const WithdrawnUnit& withdrawn : withdrawnUnits) {
    out << '\n';
    withdrawn.Write(out, *orderOfBattle);
  }
}

// Fills only the record; the game's own list changes in ApplyWithdrawnUnits. On a refusal the
// record may hold the units read so far, so it must not be applied.
bool Forces::ParseWithdrawnUnits(std::istream& in, WithdrawnUnitsRecord& record, std::string& why) const {
  record = WithdrawnUnitsRecord();
  int count = 0;
  if (!ParseUnitCount(in, count, why)) return false;
  record.units.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    WithdrawnUnit withdrawn;
    std::string reason;
    const std::string entry = "withdrawn unit " + std::to_string(i + 1) + ": ";
    if (!withdrawn.Read(in, *orderOfBattle, heldFileVersion, reason)) {
      return Refuse(why, entry + (reason.empty() ? kFormEnds : reason));
    }
    // Where it left the map, or no hex.
    if (withdrawn.hex != kNoHex && !grid.IsOnMap(withdrawn.hex.x, withdrawn.hex.y)) {
      return Refuse(why, entry + "hex off the map");
    }
    record.units.push_back(withdrawn);
  }
  return true;
}

// The received list replaces the current one, in the order it was sent.
void Forces::ApplyWithdrawnUnits(const WithdrawnUnitsRecord& record) {
  withdrawnUnits.Clear();
  for (const WithdrawnUnit& withdrawn : record.units) withdrawnUnits.Append(withdrawn);
}

void Forces::WriteSideTotals(std::ostream& out) const {
  // Only the nations in the table are sent, each followed by a blank, which also parts the last
  // number from the side state.
  for (int nation = 0; nation < Nations().NationCount(); ++nation) out << supplyPoints[nation] << ' ';
  WriteSideState(out);
}

bool Forces::ParseSideTotals(std::istream& in, SideTotalsRecord& record, std::string& why) const {
  // Starts from the current totals because the form covers only the first NationCount() nations;
  // the places after them keep their present values when the record is applied.
  record.supplyPoints = supplyPoints;
  record.lossCounts = lossCounts;
  record.lossPoints = lossPoints;
  for (int nation = 0; nation < Nations().NationCount(); ++nation) ReadValue(in, record.supplyPoints[nation]);
  if (in.fail()) return Refuse(why, std::string("the supply points ") + kFormEnds);
  // An empty text means the points are acceptable; any other stops here, before the side state is
  // read.
  why = SupplyPointsError(record.supplyPoints);
  return why.empty() && ParseSideState(in, record.lossCounts, record.lossPoints, why);
}

// Overwrites all three totals as a whole, including places copied from the game during parsing.
// Changes made to them between parsing and applying would be lost.
void Forces::ApplySideTotals(const SideTotalsRecord& record) {
  supplyPoints = record.supplyPoints;
  lossCounts = record.lossCounts;
  lossPoints = record.lossPoints;
}
