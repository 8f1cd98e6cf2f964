// The tagged section lines of scenario and battle files: one reader and one writer per
// tag. Per-hex lines are "tag x y fields"; record lines are "tag record". The lines of the
// per-hex tables are in ForcesHexSections.cpp.

#include <istream>
#include <ostream>
#include <string>

#include "common/addons/SkipLine.h"
#include "common/addons/Logging.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/ForcesSectionTags.h"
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

// Writes one "tag record" line per list entry and nothing for an empty list. It adds the line end
// itself, so it suits only records whose Write leaves the line open. Release entries end their own
// line, and arrived groups need a side after the tag, so those two have their own loops.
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

// Expects the tag to have been consumed already, so each reader starts at the first field after
// it. A false result means the section could not be read, while a line that was deliberately left
// out still gives true.
bool Forces::ReadSection(std::istream& in, int tag) {
  switch (tag) {
    case kUnitTag: return ReadUnitLine(in);
    case kReinforcementTag: return ReadReinforcementLine(in);
    case kWithdrawnUnitTag: return ReadWithdrawnUnitLine(in);
    case kReleaseTag: return ReadReleaseLine(in);
    case kArrivedGroupTag: {
      // Arrived groups carry their side between the tag and the group, so it is taken off the
      // stream before the group reader starts. A line beginning "5 1" goes to the list of side 1.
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
    // A tag outside the enum fails the read instead of being skipped. A new tag therefore needs a
    // case here as well as a writer.
    default: readErrorText = ("unknown section tag " + std::to_string(tag)).c_str(); return false;
  }
}

// Leaves out the units on the map, which WriteUnitLines writes in a separate call. The order is
// not that of the tag numbers: stakes (23) follow breastworks (10). Each line names its own tag,
// so ReadSection can pick the reader for each line by itself.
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
    // Two kinds of failure are told apart here. If the item was found or the stream broke, the
    // line itself is bad and the read fails. If only the item is missing, the unit is dropped and
    // reading goes on.
    if (unit.item || in.fail()) {
      readErrorText = reason.c_str();
      return false;
    }
    ReportUnknownUnit(reason);
    // The rest of the line, with the hex, has to be consumed, or its numbers would be taken for
    // the next section tag.
    SkipLine(in);
    return true;
  }
  HexCoor hex;
  // The hex follows the unit's own fields. It is checked without NoHex::Allowed, because it
  // indexes unitStacks directly further down.
  if (hex.Read(in).fail() || !AcceptFileHex(hex)) return false;
  if (unit.Has(kSkirmish)) unit.Set(kTravel);
  // A supply unit leaves this block with exactly one of kColumnOfMarch and kTravel. One already in
  // column keeps it, otherwise the march thresholds of the parameters decide. The block follows
  // the skirmish line so that it can undo the kTravel set there.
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
  // Must stay last of the flag adjustments: a ship, or a leader on a wall, ends without kTravel
  // even if a line above has just set it.
  if ((unit.IsLeader() && unit.Has(kOnWall)) || unit.IsShip()) unit.Clear(kTravel);
  // Units join the stack in file order, and WriteUnitLines writes them in stack order, so the
  // order survives saving and loading. The stack queries depend on it, since several take the
  // first unit that fits.
  unitStacks[hex.x][hex.y].Append(unit);
  return true;
}

// Writes the hex after the unit, where ReadUnitLine looks for it: a unit at (12, 7) gives "1", the
// unit's fields, then "12 7".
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
  // Makes the same distinction as ReadUnitLine: only a unit without an item, on a stream still
  // good, is dropped with a report. No hex is read here, as these units are off the map.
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
  // More lenient than the other unit readers: any unit that cannot be read is left out without a
  // report, and the result is still true.
  if (!unit.Read(in, *orderOfBattle, heldFileVersion)) {
    // A failed stream extracts nothing, so its state is cleared before the line is skipped. At the
    // end of the file there is nothing left to skip and the state stays as it is.
    if (!in.eof()) in.clear();
    SkipLine(in);
    return true;
  }
  // Keeps one entry per item, the latest line winning and moving to the end. Lines for items A, B,
  // A leave B followed by the second A.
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
  // Stricter than the unit lines: when the entry cannot be read, the whole section fails rather
  // than dropping the entry.
  if (!entry.Read(in, *orderOfBattle, heldFileVersion, reason)) {
    readErrorText = reason.c_str();
    return false;
  }
  if (!AcceptFileHex(entry.group.hex)) return false;
  // An entry hex of (-1, -1) leaves the group at its own hex.
  for (const ReinforcementEntry::EntryHex& choice : entry.entryHexes) {
    if (!AcceptFileHex(choice.hex, NoHex::Allowed)) return false;
  }
  // A group without a side is dropped, yet the line counts as read. The hex checks come first, so
  // a bad hex fails the read even for a group that would be dropped.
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
  // A withdrawn unit may have no hex, unlike a unit on the map. The list is extended only after
  // the check, so a refused line leaves it unchanged.
  if (!AcceptFileHex(withdrawn.hex, NoHex::Allowed)) return false;
  withdrawnUnits.Append(withdrawn);
  return true;
}

bool Forces::ReadReleaseLine(std::istream& in) {
  ReleaseEntry entry;
  if (!entry.Read(in, *orderOfBattle, heldFileVersion)) {
    // The text is set only while the stream is still good, which means that the fields could be
    // read but named no known item. A broken stream returns false without this message.
    if (!in.fail()) readErrorText = "the release names no item of the order of battle";
    return false;
  }
  releases.Append(entry);
  return true;
}

// The side comes from the file and indexes arrivedGroups, so it is checked before anything else is
// read.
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
  // The list is chosen by the side on the line. The group's own Side() only decides whether the
  // group is kept at all.
  if (group.Side() != -1) arrivedGroups[side].Append(group);
  return true;
}

bool Forces::ReadWithdrawalLine(std::istream& in) {
  WithdrawalEntry entry;
  if (!entry.Read(in, *orderOfBattle)) {
    // Follows the same rule as the release lines: this message is for a missing item, not for a
    // broken stream.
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

// Puts the side between tag and group, as ReadSection expects: a group of side 1 begins "5 1". The
// side must be 0 or 1, since it indexes the lists unchecked.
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
