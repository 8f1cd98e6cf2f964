// The text line of an order in battle files.
#include <iomanip>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "common/addons/MessageNames.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/support/NumberText.h"

namespace {

constexpr int kLastOctant = 7;
// The numbers of a line are small; a longer word is not one of them.
constexpr std::size_t kMaxNumberLength = 31;

// Used only in refusal messages; the line itself is written by HexCoor::Write.
std::string OrderHexText(HexCoor hex) { return "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; }

// Takes the fields of one order line in turn. The first field that is missing or wrong
// fails the stream and leaves its reason; the fields after it are not read.
class AiOrderLineReader {
public:
  AiOrderLineReader(std::istream& in, int mapWidth, int mapHeight, std::string& reason)
      : in_(in), mapWidth_(mapWidth), mapHeight_(mapHeight), reason_(reason) {}

  // The extra character is what reveals an overlong path: a word that fills the whole width is
  // longer than the limit and is refused.
  bool Path(std::string& path) {
    // One character past the longest path is read, so a path of any length costs no more.
    if (!(in_ >> std::setw(kMaxItemPathLength + 1) >> path)) return Refuse("the order has no item path");
    if (path.size() > kMaxItemPathLength) return Refuse("the order's item path " + QuotedName(path) + " is too long");
    return true;
  }

  // Both bounds are inclusive, and the caller's number changes only once the word has passed the
  // range check.
  bool Number(int& number, int low, int high, const char* what) {
    std::string word;
    const std::string field = std::string("the order's ") + what;
    if (!(in_ >> std::setw(kMaxNumberLength + 1) >> word)) return Refuse(field + " is missing");
    std::string why;
    const std::optional<int> value = ParseIntInRange(word, low, high, why);
    if (!value) return Refuse(field + " " + why);
    number = *value;
    return true;
  }

  // A hex of the map, or (-1, -1) for none.
  bool Hex(HexCoor& field, const char* what) {
    HexCoor hex;
    if (!hex.Read(in_)) return Refuse(std::string("the order's ") + what + " needs two whole numbers");
    // On a 40 x 30 map (39, 29) passes and (40, 0) is refused. Only the exact pair kNoHex stands
    // for no hex, so (-1, 5) is refused too.
    const bool onMap = hex.x >= 0 && hex.x < mapWidth_ && hex.y >= 0 && hex.y < mapHeight_;
    if (hex != kNoHex && !onMap) {
      return Refuse(std::string("the order's ") + what + " " + OrderHexText(hex) + " is not a hex of the " +
                    std::to_string(mapWidth_) + " x " + std::to_string(mapHeight_) + " map");
    }
    field = hex;
    return true;
  }

  bool Area(HexArea& area) {
    std::string why;
    // Refuse returns false, so the result is true only when the area was read.
    return area.Read(in_, mapWidth_, mapHeight_, why) || Refuse("the order's area is wrong: " + why);
  }

  bool Leader(MapUnit& leader, const ItemLookup& items, int fileVersion) {
    std::string why;
    MapUnit read;
    // The record goes into a local unit first, so a wrong one leaves the caller's leader as it
    // was.
    if (!read.ReadOrBlank(in_, items, fileVersion, why)) {
      return Refuse("the order's leader record is wrong" + (why.empty() ? std::string() : ": " + why));
    }
    leader = read;
    return true;
  }

  bool Flags(std::uint32_t& flags) {
    std::uint32_t value = 0;
    // Skipping the blanks first tells a line that ends here from one with a word that is no
    // number, so each gets its own reason.
    if ((in_ >> std::ws).eof()) return Refuse("the order's flags are missing");
    if (!ReadUnsignedField(in_, value)) return Refuse("the order's flags are not a whole number");
    // The known bits add up to 7: a value of 5 passes, while 8 is refused. A new order flag must
    // join kAiOrderFlagsKnown, or lines that carry it are refused.
    if ((value & ~kAiOrderFlagsKnown) != 0) {
      return Refuse("the order's flags " + std::to_string(value) + " hold bits other than " +
                    std::to_string(kAiOrderFlagsKnown));
    }
    flags = value;
    return true;
  }

private:
  // Returns false so that each reader can record its reason, fail the stream and leave in one
  // statement.
  bool Refuse(const std::string& why) {
    reason_ = why;
    in_.setstate(std::ios::failbit);
    return false;
  }

  std::istream& in_;
  int mapWidth_;
  int mapHeight_;
  std::string& reason_;
};

}  // namespace

// The order of the fields and the blanks between them are the format that Read expects, so a
// change here needs the same change there.
void AiOrder::Write(std::ostream& out, const ItemLookup& items) const {
  out << ItemPathText(items, organization) << ' ' << type << ' ';
  destination.Write(out) << ' ';
  area.Write(out);
  out << ' ';
  leader.Write(out, items);
  out << ' ' << direction << ' ';
  leaderHex.Write(out) << ' ' << flags;
}

AiOrderRead AiOrder::Read(std::istream& in, const ItemLookup& items, int fileVersion, int mapWidth, int mapHeight,
                          std::string& reason) {
  AiOrderLineReader line(in, mapWidth, mapHeight, reason);
  // The fields are read into a copy, which keeps the script value, flank hexes and reason and
  // leaves this order untouched if the line is refused.
  AiOrder read = *this;
  std::string path;
  // The && chain stops at the first field that fails, so the reason left is that field's. The
  // sequence of the calls is the sequence of the fields in the line.
  const bool whole = line.Path(path) && line.Number(read.type, 0, kAiOrderTypeCount - 1, "type") &&
                     line.Hex(read.destination, "destination") && line.Area(read.area) &&
                     line.Leader(read.leader, items, fileVersion) &&
                     line.Number(read.direction, 0, kLastOctant, "direction") &&
                     line.Hex(read.leaderHex, "leader hex") && line.Flags(read.flags);
  if (!whole) return AiOrderRead::Refused;
  // The path is looked up only after the whole line has passed, so a wrong field is reported as
  // Refused even if the path names no item as well.
  read.organization = items.FindByPath(path);
  *this = read;
  // The order already holds the new fields here, also when the lookup found nothing and its
  // organisation is null.
  if (organization) return AiOrderRead::Read;
  reason = "ID " + ShownName(path) + " names no item of the order of battle";
  return AiOrderRead::NoOrganization;
}
