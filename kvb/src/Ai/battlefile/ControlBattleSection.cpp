/*
 * Writes and reads who controls each side, its fog-of-war flag, the leaders kept and the queue of
 * waiting orders. Each side's line carries the number of leader lines that follow, so it must be
 * read before them, and the queue comes after both sides. Malformed lines and values out of range
 * end the read with a reason, whereas leaders that do not fit and orders without an organisation
 * are skipped with a warning.
 */
#include "kvb/src/Ai/battlefile/ControlBattleSection.h"

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Ai/battlefile/AiBattleSection.h"
#include "kvb/src/Ai/battlefile/BattleFileLine.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// Only for the eye: reading a word skips leading blanks.
constexpr const char* kLeaderIndent = "    ";

std::string OfSide(int side) { return " of side " + std::to_string(side); }

bool ReadSideLine(std::istream& in, int side, int maxLeaders, ControlBattleSection& section, int& leaderCount,
                  std::string& reason) {
  BattleFileLine line(in);
  if (!line.Take(reason)) return false;
  int mode = 0;
  int fog = 0;
  if (!(line.Words() >> mode >> fog >> leaderCount)) {
    reason = "the control line" + OfSide(side) + " is missing or not three numbers";
    return false;
  }
  if (!line.IsUsedUp()) {
    reason = "the control line" + OfSide(side) + " has words after the leader count";
    return false;
  }
  // Relies on the control mode values running without a gap from manual to automatic.
  if (mode < kManualControl || mode > kAutomaticControl) {
    reason = "the control mode " + std::to_string(mode) + OfSide(side) + " is outside 0 to 2";
    return false;
  }
  if (fog != 0 && fog != 1) {
    reason = "the fog-of-war flag " + std::to_string(fog) + OfSide(side) + " is neither 0 nor 1";
    return false;
  }
  if (leaderCount < 0 || leaderCount > maxLeaders) {
    reason = "the leader count " + std::to_string(leaderCount) + OfSide(side) + " is outside 0 to " +
             std::to_string(maxLeaders);
    return false;
  }
  // Stored only after every check on the line has passed, so a refused line leaves this side's
  // mode and flag untouched.
  section.modes[side] = mode;
  section.fogOfWar[side] = fog == 1;
  line.Accept();
  return true;
}

// Why the item cannot be a leader the side's player keeps; empty when it can.
std::string LeaderRefusal(const Item* item, int side) {
  // The null test must come first, because the tests below use the item.
  if (!item) return "names no item";
  if (item->Kind() != ItemKind::Leader) return "names an item that is no leader";
  if (ItemSide(item) != side) return "names a leader of another side";
  return {};
}

bool ReadLeaders(std::istream& in, const AiSectionLimits& limits, int side, int count,
                 ControlBattleSection::LeaderList& leaders, std::string& reason) {
  for (int number = 1; number <= count; ++number) {
    BattleFileLine line(in);
    if (!line.Take(reason)) return false;
    std::string path;
    const std::string subject = "leader " + std::to_string(number) + OfSide(side);
    // Exactly one word is allowed, so a path containing a blank is refused and ends the read.
    if (!(line.Words() >> path) || !line.IsUsedUp()) {
      reason = subject + ": the line is not one path";
      return false;
    }
    // A path over the length limit is not looked up. It counts as naming no item, so the leader is
    // dropped and the read goes on.
    const Item* item = path.size() <= kMaxItemPathLength ? limits.items.FindByPath(path) : nullptr;
    const std::string refusal = LeaderRefusal(item, side);
    if (refusal.empty()) {
      leaders.Append(item);
    } else {
      WarnOfSectionEntry(limits, subject, "dropped: its path " + refusal);
    }
    // A dropped leader still uses up its line and its number: if leader 2 is dropped, the next
    // warning can name leader 3.
    line.Accept();
  }
  return true;
}

bool ReadQueue(std::istream& in, const AiSectionLimits& limits, LinkedList<AiOrder>& queue, std::string& reason) {
  int count = 0;
  // The queue belongs to no single side, so the reason names none.
  if (!ReadSectionCount(in, "queued order count", "", limits.maxEntries, count, reason)) return false;
  for (int number = 1; number <= count; ++number) {
    BattleFileLine line(in);
    if (!line.Take(reason)) return false;
    AiOrder order;
    const std::string subject = "queued order " + std::to_string(number);
    const AiOrderRead read = ReadSectionOrder(line, limits, subject, order, reason);
    if (read == AiOrderRead::Refused) return false;
    if (read == AiOrderRead::Read) {
      // The queue mixes both sides' orders, so the side comes from the order's organisation. That
      // is known only once the order has been read, hence the test for Read first.
      DropForeignLeader(limits, ItemSide(order.organization), subject, order);
      queue.Append(order);
    }
    // Reached for dropped orders too, so that the next pass starts on a new line.
    line.Accept();
  }
  return true;
}

}  // namespace

void WriteControlBattleSection(std::ostream& out, const std::array<int, 2>& modes, const std::array<bool, 2>& fogOfWar,
                               const std::array<ControlBattleSection::LeaderList, 2>& leaders,
                               const LinkedList<AiOrder>& queue, const ItemLookup& items) {
  for (std::size_t side = 0; side < 2; ++side) {
    out << modes[side] << ' ' << (fogOfWar[side] ? 1 : 0) << ' ' << leaders[side].Count() << '\n';
    // The reader takes exactly as many leader lines as the count written above, so every leader
    // needs its line, even one without a path in the order of battle.
    for (const Item* leader : leaders[side]) out << kLeaderIndent << ItemPathText(items, leader) << '\n';
  }
  WriteOrderLines(out, queue, items);
}

bool ReadControlBattleSection(std::istream& in, const AiSectionLimits& limits, ControlBattleSection& section,
                              std::string& reason) {
  for (int side = 0; side < 2; ++side) {
    int leaderCount = 0;
    if (!ReadSideLine(in, side, limits.maxEntries, section, leaderCount, reason) ||
        !ReadLeaders(in, limits, side, leaderCount, section.leaders[side], reason)) {
      return false;
    }
  }
  return ReadQueue(in, limits, section.queue, reason);
}
