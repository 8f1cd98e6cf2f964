// The section lines of the per-hex tables: "tag x y fields" for every hex whose cell differs
// from the table's cleared value.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/addons/Logging.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/ForcesSectionTags.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The detail trace: its level and the id of its exit line.
constexpr int kDetailTraceLevel = 5;
constexpr int kDetailExitId = 2022;
// A line from an older file ends after the value, so asking it for interior access would fail the
// read.
constexpr int kWallAccessVersion = 13;
constexpr int kGateAccessVersion = 12;

// The overloads let ReadHexFields choose the reader by the type of each field.
void ReadField(std::istream& in, int& value) { ReadIntField(in, value); }
void ReadField(std::istream& in, DirectionSet& value) { value.Read(in); }

// Lets the generic cell writers print a DirectionSet with <<, just as they print an int.
std::ostream& operator<<(std::ostream& out, const DirectionSet& sides) { return sides.Write(out); }

// Towers carry their interior access from version 4 in siege titles, from 10 in the others.
bool TowerHasAccess(int version) { return version >= (engineVariant == kSiegeEngineVariant ? 4 : 10); }

// Writes "tag x y fields..." for every hex, column by column, where inUse(x, y) holds.
template <class InUse, class WriteFields>
void WriteHexLines(std::ostream& out, int tag, int width, int height, InUse inUse, WriteFields writeFields) {
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // Skipped hexes leave no trace in the file, so a load gives back the same table only if it
      // starts from the cleared values.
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
    // The order of sides, value and access is the one ReadFortLine reads.
    out << fort.sides << ' ' << fort.value << ' ' << fort.interiorAccess;
  });
}

}  // namespace

// Guards the table lookups of the line readers, which index by the file's own coordinates. A
// refusal also records the text and the error mark. With NoHex::Allowed a default HexCoor passes
// too, and the caller must then not use it as an index.
bool Forces::AcceptFileHex(HexCoor hex, NoHex noHex) {
  if (grid.IsOnMap(hex.x, hex.y) || (noHex == NoHex::Allowed && hex == HexCoor())) return true;
  readErrorText = ("the hex (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ") is off the map").c_str();
  ReadErrorMark = true;
  return false;
}

// Reads x, y and the fields, and answers whether the stream is good.
template <class... Fields>
static bool ReadHexFields(std::istream& in, HexCoor& hex, Fields&... fields) {
  // The hex comes first, then the fold reads the fields from left to right, so the order of the
  // arguments is the order in the file. The stream is tested once, after the last field.
  hex.Read(in);
  (ReadField(in, fields), ...);
  return !in.fail();
}

// The hex is tested only after a good read, and the table changes only when both tests pass. A
// line that cannot be parsed returns false without an error text, while a hex off the map also
// leaves its text and mark.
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
  // Stays -1 when the file is too old to name a side, and the level then goes to both sides.
  int side = -1;
  int level = 0;
  hex.Read(in);
  if (heldFileVersion >= kSpottedSideVersion) ReadIntField(in, side);
  ReadIntField(in, level);
  if (in.fail() || !AcceptFileHex(hex)) {
    // Set here for a failed read as well; the other line readers of these tables leave the mark to
    // AcceptFileHex.
    ReadErrorMark = true;
    if (_loglevel >= kDetailTraceLevel) {
      Log(LogDestination::EngineLog, false, LogKind::Trace, kDetailExitId, FWN_HERE, "exiting %s()",
          "Forces::ReadSpotted");
    }
    return false;
  }
  for (int grid = 0; grid < 2; ++grid) {
    // Side 1 fills only the second table. A side that is neither 0 nor 1, such as the -1 of older
    // files, fills both.
    if (side == grid || (side != 0 && side != 1)) spotted[grid][hex.x][hex.y] = level;
  }
  return true;
}

// The line must hold one number for each loss table, LossTableCount() of them. They go straight
// into the tables as they are read, so a line that ends early has already stored its first numbers
// when this returns false.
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
  // Read as unsigned because WriteHexFlagsLines writes it so. With the highest bit set the text is
  // 2147483648 or more, which a signed 32-bit read would refuse; the cast then brings back the
  // same bits.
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

// withAccess says whether the line has an interior access field at all. accessBeforeCheck settles
// which problem is reported when a line has both an off-map hex and no readable access: if true,
// the read fails first and no text is set; if false, the off-map text is recorded.
bool Forces::ReadFortLine(std::istream& in, HexTable<FortStructure>& table, bool withAccess, bool accessBeforeCheck) {
  HexCoor hex;
  FortStructure fort;
  // Lines without the field store this empty set.
  fort.interiorAccess = DirectionSet();
  hex.Read(in);
  fort.sides.Read(in);
  ReadIntField(in, fort.value);
  if (withAccess && accessBeforeCheck) fort.interiorAccess.Read(in);
  if (in.fail() || !AcceptFileHex(hex)) return false;
  // The access is the last field, so the hex can be tested before it is read. The fort is still
  // stored only after both succeed.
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
  // In a file of version 7 a tower line has access in a siege title but not in the others. The
  // access is read before the hex is tested, unlike for walls and gates.
  return ReadFortLine(in, towersA, TowerHasAccess(heldFileVersion), true);
}

bool Forces::ReadFortTowerBLine(std::istream& in) {
  return ReadFortLine(in, towersB, TowerHasAccess(heldFileVersion), true);
}

void Forces::WriteMeleeMarkLines(std::ostream& out) const { WriteValueLines(out, kMeleeMarkTag, meleeMarks); }

// Writes a line per side with a level other than 0, so a hex spotted by both sides gets two lines.
// The side is always written, which is the form ReadSpotted expects from kSpottedSideVersion on.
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
          // One loss in any table is enough to write the hex.
          if (lossTables[table][x][y] != 0) return true;
        }
        return false;
      },
      [&](int x, int y) {
        // Zeros are written too, because the reader tells the tables apart by position alone. With
        // three tables and a loss of 3 in the second, the fields are "0 3 0".
        for (int table = 0; table < tables; ++table) out << (table > 0 ? " " : "") << lossTables[table][x][y];
      });
}

void Forces::WriteBreastworksLines(std::ostream& out) const { WriteValueLines(out, kBreastworksTag, breastworks); }

void Forces::WriteStakesLines(std::ostream& out) const { WriteValueLines(out, kStakesTag, archerStakes); }

void Forces::WriteLadderLines(std::ostream& out) const { WriteValueLines(out, kLadderTag, ladders); }

void Forces::WriteBridgeLines(std::ostream& out) const {
  // Sides before value, as ReadBridgeLine takes them.
  WriteTableLines(out, kBridgeTag, bridges, [&](const HexBridge& bridge) { out << bridge.sides << ' ' << bridge.value; });
}

void Forces::WriteHexFlagsLines(std::ostream& out) const {
  // Written as unsigned so that the highest flag does not turn the text into a negative number, in
  // step with ReadHexFlagsLine.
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
