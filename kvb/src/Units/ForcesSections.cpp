// The tagged section lines of scenario and battle files: one reader and one writer per
// tag. Per-hex lines are "tag x y fields"; record lines are "tag record".

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/addons/SkipLine.h"
#include "common/addons/Logging.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

namespace {

enum SectionTag {
  kUnitTag = 1,
  kReinforcementTag = 2,
  kWithdrawnUnitTag = 3,
  kReleaseTag = 4,
  kArrivedGroupTag = 5,
  kMeleeMarkTag = 6,
  kObjectiveTag = 7,
  kSpottedTag = 8,
  kHexLossesTag = 9,
  kBreastworksTag = 10,
  kBridgeTag = 11,
  kExitedUnitTag = 12,
  kEliminatedUnitTag = 13,
  kHexFlagsTag = 14,
  kSupplySourceTag = 15,
  kKeptUnitTag = 16,
  kWithdrawalTag = 17,
  kWallATag = 18,
  kWallBTag = 19,
  kGateTag = 20,
  kTowerATag = 21,
  kTowerBTag = 22,
  kStakesTag = 23,
  kLadderTag = 24,
};

// The detail trace: its level and the id of its exit line.
constexpr int kDetailTraceLevel = 5;
constexpr int kDetailExitId = 2022;
constexpr int kWallAccessVersion = 13;
constexpr int kGateAccessVersion = 12;

void ReadField(std::istream& in, int& value) { ReadIntField(in, value); }
void ReadField(std::istream& in, DirectionSet& value) { value.Read(in); }

std::ostream& operator<<(std::ostream& out, const DirectionSet& sides) { return sides.Write(out); }

// Towers carry their interior access from version 4 in siege titles, from 10 in the others.
bool TowerHasAccess(int version) { return version >= (engineVariant == kSiegeEngineVariant ? 4 : 10); }

// Writes "tag x y fields..." for every hex, column by column, where inUse(x, y) holds.
template <class InUse, class WriteFields>
void WriteHexLines(std::ostream& out, int tag, int width, int height, InUse inUse, WriteFields writeFields) {
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!inUse(x, y)) continue;
      out << tag << ' ' << x << ' ' << y << ' ';
      writeFields(x, y);
      out << '\n';
    }
  }
}

// One line for each cell that differs from the table's cleared value.
template <class T, class WriteCell>
void WriteTableLines(std::ostream& out, int tag, const HexTable<T>& table, WriteCell writeCell) {
  WriteHexLines(
      out, tag, table.Width(), table.Height(), [&](int x, int y) { return !(table[x][y] == table.ClearedValue()); },
      [&](int x, int y) { writeCell(table[x][y]); });
}

template <class T>
void WriteValueLines(std::ostream& out, int tag, const HexTable<T>& table) {
  WriteTableLines(out, tag, table, [&](const T& cell) { out << cell; });
}

// Fort structures without sides (None) are not written.
void WriteFortLines(std::ostream& out, int tag, const HexTable<FortStructure>& table) {
  WriteTableLines(out, tag, table, [&](const FortStructure& fort) {
    out << fort.sides << ' ' << fort.value << ' ' << fort.interiorAccess;
  });
}

template <class Record, class Items>
void WriteRecordLines(std::ostream& out, int tag, const LinkedList<Record>& records, const Items& items) {
  for (const Record& record : records) {
    out << tag << ' ';
    record.Write(out, items);
    out << '\n';
  }
}

// A unit read from a file whose path names no item is reported and left out.
void ReportUnknownUnit(const std::string& reason) {
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileData, FWN_HERE, "%s: the unit is left out",
      reason.c_str());
}

}  // namespace

bool Forces::ReadSection(std::istream& in, int tag) {
  switch (tag) {
    case kUnitTag: return ReadUnitLine(in);
    case kReinforcementTag: return ReadReinforcementLine(in);
    case kWithdrawnUnitTag: return ReadWithdrawnUnitLine(in);
    case kReleaseTag: return ReadReleaseLine(in);
    case kArrivedGroupTag: {
      int side = 0;
      ReadIntField(in, side);
      return ReadArrivedGroupLine(in, side);
    }
    case kMeleeMarkTag: return ReadMeleeMarkLine(in);
    case kObjectiveTag: return ReadObjective(in);
    case kSpottedTag: return ReadSpotted(in);
    case kHexLossesTag: return ReadHexLossesLine(in);
    case kBreastworksTag: return ReadBreastworksLine(in);
    case kBridgeTag: return ReadBridgeLine(in);
    case kExitedUnitTag: return ReadExitedUnitLine(in);
    case kEliminatedUnitTag: return ReadEliminatedUnitLine(in);
    case kHexFlagsTag: return ReadHexFlagsLine(in);
    case kSupplySourceTag: return ReadSupplySourceLine(in);
    case kKeptUnitTag: return ReadUnitListLine(in);
    case kWithdrawalTag: return ReadWithdrawalLine(in);
    case kWallATag: return ReadFortWallALine(in);
    case kWallBTag: return ReadFortWallBLine(in);
    case kGateTag: return ReadFortGateLine(in);
    case kTowerATag: return ReadFortTowerALine(in);
    case kTowerBTag: return ReadFortTowerBLine(in);
    case kStakesTag: return ReadStakesLine(in);
    case kLadderTag: return ReadLadderLine(in);
    default: readErrorText = ("unknown section tag " + std::to_string(tag)).c_str(); return false;
  }
}

void Forces::WriteSections(std::ostream& out) const {
  WriteReinforcementLines(out);
  WriteWithdrawnUnitLines(out);
  WriteReleaseLines(out);
  WriteArrivedGroupLines(out, 0);
  WriteArrivedGroupLines(out, 1);
  WriteMeleeMarkLines(out);
  WriteObjectiveLines(out);
  WriteSpottedLines(out);
  WriteHexLossesLines(out);
  WriteBreastworksLines(out);
  WriteStakesLines(out);
  WriteBridgeLines(out);
  WriteFortWallALines(out);
  WriteFortWallBLines(out);
  WriteFortGateLines(out);
  WriteFortTowerALines(out);
  WriteFortTowerBLines(out);
  WriteExitedUnitLines(out);
  WriteEliminatedUnitLines(out);
  WriteUnitListLines(out);
  WriteSupplySourceLines(out);
  WriteHexFlagsLines(out);
  WriteWithdrawalLines(out);
  WriteLadderLines(out);
}

// Units.

bool Forces::ReadUnitLine(std::istream& in) {
  MapUnit unit;
  std::string reason;
  if (!unit.Read(in, *orderOfBattle, heldFileVersion, reason)) {
    if (unit.item || in.fail()) {
      readErrorText = reason.c_str();
      return false;
    }
    ReportUnknownUnit(reason);
    SkipLine(in);
    return true;
  }
  HexCoor hex;
  if (hex.Read(in).fail() || !AcceptFileHex(hex)) return false;
  if (unit.Has(kSkirmish)) unit.Set(kTravel);
  if (unit.IsSupply()) {
    if (unit.Has(kColumnOfMarch)) {
      unit.Clear(kTravel);
    } else if (Parameters().HasMarchThresholds()) {
      unit.Set(kColumnOfMarch);
      unit.Clear(kTravel);
    } else {
      unit.Set(kTravel);
    }
  }
  if ((unit.IsLeader() && unit.Has(kOnWall)) || unit.IsShip()) unit.Clear(kTravel);
  unitStacks[hex.x][hex.y].Append(unit);
  return true;
}

void Forces::WriteUnitLines(std::ostream& out) const {
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      for (const MapUnit& unit : unitStacks[x][y]) {
        out << kUnitTag << ' ';
        unit.Write(out, *orderOfBattle);
        out << ' ' << x << ' ' << y << '\n';
      }
    }
  }
}

// Reads a unit for one of the lists off the map. A unit whose path names no item is
// reported and left out rather than kept without its item.
static bool ReadOffMapUnit(std::istream& in, const ItemLookup& items, int version, LinkedList<MapUnit>& list) {
  MapUnit unit;
  std::string reason;
  if (unit.Read(in, items, version, reason)) {
    list.Append(unit);
    return true;
  }
  if (unit.item || in.fail()) return false;
  ReportUnknownUnit(reason);
  SkipLine(in);
  return true;
}

bool Forces::ReadExitedUnitLine(std::istream& in) {
  return ReadOffMapUnit(in, *orderOfBattle, heldFileVersion, exitedUnits);
}

bool Forces::ReadEliminatedUnitLine(std::istream& in) {
  return ReadOffMapUnit(in, *orderOfBattle, heldFileVersion, eliminatedUnits);
}

bool Forces::ReadUnitListLine(std::istream& in) {
  MapUnit unit;
  if (!unit.Read(in, *orderOfBattle, heldFileVersion)) {
    if (!in.eof()) in.clear();
    SkipLine(in);
    return true;
  }
  ListIterator<MapUnit> walk(keptUnits);
  while (auto* node = walk.Next()) {
    if (node->value.item == unit.item) keptUnits.Remove(node);
  }
  keptUnits.Append(unit);
  return true;
}

void Forces::WriteExitedUnitLines(std::ostream& out) const {
  WriteRecordLines(out, kExitedUnitTag, exitedUnits, *orderOfBattle);
}

void Forces::WriteEliminatedUnitLines(std::ostream& out) const {
  WriteRecordLines(out, kEliminatedUnitTag, eliminatedUnits, *orderOfBattle);
}

void Forces::WriteUnitListLines(std::ostream& out) const { WriteRecordLines(out, kKeptUnitTag, keptUnits, *orderOfBattle); }

// Schedules and the units that left the map.

bool Forces::ReadReinforcementLine(std::istream& in) {
  ReinforcementEntry entry;
  std::string reason;
  if (!entry.Read(in, *orderOfBattle, heldFileVersion, reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  if (!AcceptFileHex(entry.group.hex)) return false;
  // An entry hex of (-1, -1) leaves the group at its own hex.
  for (const ReinforcementEntry::EntryHex& choice : entry.entryHexes) {
    if (!AcceptFileHex(choice.hex, NoHex::Allowed)) return false;
  }
  if (entry.group.Side() != -1) reinforcements.Append(entry);
  return true;
}

bool Forces::ReadWithdrawnUnitLine(std::istream& in) {
  WithdrawnUnit withdrawn;
  std::string reason;
  if (!withdrawn.Read(in, *orderOfBattle, heldFileVersion, reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  if (!AcceptFileHex(withdrawn.hex, NoHex::Allowed)) return false;
  withdrawnUnits.Append(withdrawn);
  return true;
}

bool Forces::ReadReleaseLine(std::istream& in) {
  ReleaseEntry entry;
  if (!entry.Read(in, *orderOfBattle, heldFileVersion)) {
    if (!in.fail()) readErrorText = "the release names no item of the order of battle";
    return false;
  }
  releases.Append(entry);
  return true;
}

bool Forces::ReadArrivedGroupLine(std::istream& in, int side) {
  // There are two arrived lists, one per side.
  if (side != 0 && side != 1) {
    readErrorText = ("arrived group for side " + std::to_string(side) + ", which is neither 0 nor 1").c_str();
    return false;
  }
  UnitGroup group;
  std::string reason;
  if (!group.Read(in, *orderOfBattle, heldFileVersion, reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  if (!AcceptFileHex(group.hex, NoHex::Allowed)) return false;
  if (group.Side() != -1) arrivedGroups[side].Append(group);
  return true;
}

bool Forces::ReadWithdrawalLine(std::istream& in) {
  WithdrawalEntry entry;
  if (!entry.Read(in, *orderOfBattle)) {
    if (!in.fail()) readErrorText = "the withdrawal names no item of the order of battle";
    return false;
  }
  withdrawals.Append(entry);
  return true;
}

void Forces::WriteReinforcementLines(std::ostream& out) const {
  WriteRecordLines(out, kReinforcementTag, reinforcements, *orderOfBattle);
}

void Forces::WriteWithdrawnUnitLines(std::ostream& out) const {
  WriteRecordLines(out, kWithdrawnUnitTag, withdrawnUnits, *orderOfBattle);
}

void Forces::WriteReleaseLines(std::ostream& out) const {
  // A release entry ends its own line.
  for (const ReleaseEntry& entry : releases) {
    out << kReleaseTag << ' ';
    entry.Write(out, *orderOfBattle);
  }
}

void Forces::WriteArrivedGroupLines(std::ostream& out, int side) const {
  for (const UnitGroup& group : arrivedGroups[side]) {
    out << kArrivedGroupTag << ' ' << side << ' ';
    group.Write(out, *orderOfBattle);
    out << '\n';
  }
}

void Forces::WriteWithdrawalLines(std::ostream& out) const {
  WriteRecordLines(out, kWithdrawalTag, withdrawals, *orderOfBattle);
}

// Per-hex tables.

bool Forces::AcceptFileHex(HexCoor hex, NoHex noHex) {
  if (grid.IsOnMap(hex.x, hex.y) || (noHex == NoHex::Allowed && hex == HexCoor())) return true;
  readErrorText = ("the hex (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ") is off the map").c_str();
  ReadErrorMark = true;
  return false;
}

// Reads x, y and the fields, and answers whether the stream is good.
template <class... Fields>
static bool ReadHexFields(std::istream& in, HexCoor& hex, Fields&... fields) {
  hex.Read(in);
  (ReadField(in, fields), ...);
  return !in.fail();
}

bool Forces::ReadSidesLine(std::istream& in, HexTable<DirectionSet>& table) {
  HexCoor hex;
  DirectionSet sides;
  if (!ReadHexFields(in, hex, sides) || !AcceptFileHex(hex)) return false;
  table[hex.x][hex.y] = sides;
  return true;
}

bool Forces::ReadMeleeMarkLine(std::istream& in) {
  HexCoor hex;
  int word = 0;
  if (!ReadHexFields(in, hex, word) || !AcceptFileHex(hex)) return false;
  meleeMarks[hex.x][hex.y] = word;
  return true;
}

bool Forces::ReadSpotted(std::istream& in) {
  HexCoor hex;
  int side = -1;
  int level = 0;
  hex.Read(in);
  if (heldFileVersion >= kSpottedSideVersion) ReadIntField(in, side);
  ReadIntField(in, level);
  if (in.fail() || !AcceptFileHex(hex)) {
    ReadErrorMark = true;
    if (_loglevel >= kDetailTraceLevel) {
      Log(LogDestination::EngineLog, false, LogKind::Trace, kDetailExitId, FWN_HERE, "exiting %s()",
          "Forces::ReadSpotted");
    }
    return false;
  }
  for (int grid = 0; grid < 2; ++grid) {
    if (side == grid || (side != 0 && side != 1)) spotted[grid][hex.x][hex.y] = level;
  }
  return true;
}

bool Forces::ReadHexLossesLine(std::istream& in) {
  HexCoor hex;
  if (!ReadHexFields(in, hex) || !AcceptFileHex(hex)) return false;
  for (int table = 0; table < LossTableCount(); ++table) {
    if (!ReadIntField(in, lossTables[table][hex.x][hex.y])) return false;
  }
  return true;
}

bool Forces::ReadBreastworksLine(std::istream& in) { return ReadSidesLine(in, breastworks); }

bool Forces::ReadStakesLine(std::istream& in) { return ReadSidesLine(in, archerStakes); }

bool Forces::ReadLadderLine(std::istream& in) { return ReadSidesLine(in, ladders); }

bool Forces::ReadBridgeLine(std::istream& in) {
  HexCoor hex;
  HexBridge bridge;
  if (!ReadHexFields(in, hex, bridge.sides, bridge.value) || !AcceptFileHex(hex)) return false;
  bridges[hex.x][hex.y] = bridge;
  return true;
}

bool Forces::ReadHexFlagsLine(std::istream& in) {
  HexCoor hex;
  hex.Read(in);
  std::uint32_t flags = 0;
  ReadUnsignedField(in, flags);
  if (in.fail() || !AcceptFileHex(hex)) return false;
  hexFlags[hex.x][hex.y] = static_cast<int>(flags);
  return true;
}

bool Forces::ReadSupplySourceLine(std::istream& in) {
  HexCoor hex;
  int side = -1;
  if (!ReadHexFields(in, hex, side) || !AcceptFileHex(hex)) return false;
  supplySourceSide[hex.x][hex.y] = side;
  return true;
}

bool Forces::ReadFortLine(std::istream& in, HexTable<FortStructure>& table, bool withAccess, bool accessBeforeCheck) {
  HexCoor hex;
  FortStructure fort;
  fort.interiorAccess = DirectionSet();
  hex.Read(in);
  fort.sides.Read(in);
  ReadIntField(in, fort.value);
  if (withAccess && accessBeforeCheck) fort.interiorAccess.Read(in);
  if (in.fail() || !AcceptFileHex(hex)) return false;
  if (withAccess && !accessBeforeCheck && fort.interiorAccess.Read(in).fail()) return false;
  table[hex.x][hex.y] = fort;
  return true;
}

bool Forces::ReadFortWallALine(std::istream& in) {
  return ReadFortLine(in, wallsA, heldFileVersion >= kWallAccessVersion, false);
}

bool Forces::ReadFortWallBLine(std::istream& in) {
  return ReadFortLine(in, wallsB, heldFileVersion >= kWallAccessVersion, false);
}

bool Forces::ReadFortGateLine(std::istream& in) {
  return ReadFortLine(in, gates, heldFileVersion >= kGateAccessVersion, false);
}

bool Forces::ReadFortTowerALine(std::istream& in) {
  return ReadFortLine(in, towersA, TowerHasAccess(heldFileVersion), true);
}

bool Forces::ReadFortTowerBLine(std::istream& in) {
  return ReadFortLine(in, towersB, TowerHasAccess(heldFileVersion), true);
}

void Forces::WriteMeleeMarkLines(std::ostream& out) const { WriteValueLines(out, kMeleeMarkTag, meleeMarks); }

void Forces::WriteSpottedLines(std::ostream& out) const {
  for (int x = 0; x < spotted[0].Width(); ++x) {
    for (int y = 0; y < spotted[0].Height(); ++y) {
      for (int side = 0; side < 2; ++side) {
        const int level = spotted[side][x][y];
        if (level != 0) out << kSpottedTag << ' ' << x << ' ' << y << ' ' << side << ' ' << level << '\n';
      }
    }
  }
}

void Forces::WriteHexLossesLines(std::ostream& out) const {
  const int tables = LossTableCount();
  WriteHexLines(
      out, kHexLossesTag, lossTables[0].Width(), lossTables[0].Height(),
      [&](int x, int y) {
        for (int table = 0; table < tables; ++table) {
          if (lossTables[table][x][y] != 0) return true;
        }
        return false;
      },
      [&](int x, int y) {
        for (int table = 0; table < tables; ++table) out << (table > 0 ? " " : "") << lossTables[table][x][y];
      });
}

void Forces::WriteBreastworksLines(std::ostream& out) const { WriteValueLines(out, kBreastworksTag, breastworks); }

void Forces::WriteStakesLines(std::ostream& out) const { WriteValueLines(out, kStakesTag, archerStakes); }

void Forces::WriteLadderLines(std::ostream& out) const { WriteValueLines(out, kLadderTag, ladders); }

void Forces::WriteBridgeLines(std::ostream& out) const {
  WriteTableLines(out, kBridgeTag, bridges, [&](const HexBridge& bridge) { out << bridge.sides << ' ' << bridge.value; });
}

void Forces::WriteHexFlagsLines(std::ostream& out) const {
  WriteTableLines(out, kHexFlagsTag, hexFlags, [&](const int& flags) { out << static_cast<unsigned>(flags); });
}

void Forces::WriteSupplySourceLines(std::ostream& out) const {
  WriteValueLines(out, kSupplySourceTag, supplySourceSide);
}

void Forces::WriteFortWallALines(std::ostream& out) const { WriteFortLines(out, kWallATag, wallsA); }
void Forces::WriteFortWallBLines(std::ostream& out) const { WriteFortLines(out, kWallBTag, wallsB); }
void Forces::WriteFortGateLines(std::ostream& out) const { WriteFortLines(out, kGateTag, gates); }
void Forces::WriteFortTowerALines(std::ostream& out) const { WriteFortLines(out, kTowerATag, towersA); }
void Forces::WriteFortTowerBLines(std::ostream& out) const { WriteFortLines(out, kTowerBTag, towersB); }
