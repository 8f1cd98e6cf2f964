// Forces that join the battle, organisations held in place until released and units
// that leave before the end, as their schedules come due, with the reports the phasing
// player sees; the value of units that left the map.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

namespace {

constexpr int kPercentDie = 100;
constexpr int kMaxArrivalBonus = 10;
constexpr std::uint32_t kFixInsteadOfRelease = 0x1;

int RollPercent() { return RollDie(kPercentDie, Draw::General); }

// Withdrawals due within this many hours are announced.
constexpr int kAnnouncedHours = 24;
// A list of withdrawals names this many and sums up the rest in one line.
constexpr int kNamedWithdrawals = 9;

std::string NameLine(const Item* item) { return "    " + item->Name().str() + "\n"; }

// One list of the withdrawal report: the first nine entries by name, then one line for
// all the others.
class WithdrawalList {
public:
  explicit WithdrawalList(const char* othersLine) : othersLine_(othersLine) {}

  // True when the entry is one of those named.
  bool Count() {
    ++count_;
    if (count_ == kNamedWithdrawals + 1) text += othersLine_;
    return count_ <= kNamedWithdrawals;
  }

  std::string text;

private:
  const char* othersLine_;
  int count_ = 0;
};

// The 1-based positions reported for the schedule entries carried out in one walk. Remote
// play sends one message per entry, and the receiver removes the entry at that position of
// its schedule as it stands at that moment. So each entry is reported, in removal order,
// at its position after the removals reported before it; replaying the removals one by
// one removes the same entries.
class RemovalPositions {
public:
  // The walk moves on to the next entry.
  void Next() { ++position_; }
  // The current entry is removed: its position, which the next entry then takes.
  int Remove() { return position_--; }

private:
  int position_ = 0;
};

std::string HoursHeading(int hours) {
  char line[64];
  std::snprintf(line, sizeof line, "*** Withdrawal in %d hours for ***\n", hours);
  return line;
}

}  // namespace

CharString Forces::ArrivedReinforcementsText(CharString& report, LinkedList<ArrivedReinforcement>& arrivals) {
  bool arrived = false;
  RemovalPositions position;
  ListIterator<ReinforcementEntry> walk(reinforcements);
  while (auto* node = walk.Next()) {
    position.Next();
    ReinforcementEntry& entry = node->value;
    if (entry.arrival > turnState.date || entry.group.Side() != turnState.side) continue;
    // A file's chance may be any int: the sum is taken wide, so that it cannot overflow.
    if (RollPercent() <= std::int64_t{entry.chance} + entry.bonus) {
      const HexCoor hex = ChooseArrivalHex(entry);
      arrivals.Append({position.Remove(), hex});
      MoveToArrived(node, hex.x, hex.y);
      arrived = true;
    } else if (entry.bonus < kMaxArrivalBonus) {
      ++entry.bonus;
    }
  }
  const CharString text = arrived ? "***** Reinforcements have arrived *****\n" : "";
  report += text;
  return text;
}

HexCoor Forces::ChooseArrivalHex(const ReinforcementEntry& entry) const {
  const int roll = RollPercent();
  std::int64_t sum = 0;  // a file's shares may be any int
  for (const ReinforcementEntry::EntryHex& choice : entry.entryHexes) {
    sum += choice.percent;
    if (sum >= roll) return choice.hex;
  }
  return entry.group.hex;
}

void Forces::MoveToArrived(LinkedList<ReinforcementEntry>::Node* entry, int x, int y) {
  UnitGroup& group = entry->value.group;
  if (HexCoor(x, y) != HexCoor()) group.hex = HexCoor(x, y);
  const int side = group.Side();
  if (side == 0 || side == 1) arrivedGroups[side].Append(group);
  reinforcements.Remove(entry);
}

CharString Forces::ReleasedAndFixedText(CharString& report, LinkedList<int>& positions, LinkedList<HexCoor>& changedHexes) {
  std::string releasedText;
  std::string fixedText;
  LinkedList<const Item*> released;
  LinkedList<const Item*> fixed;
  RemovalPositions position;
  ListIterator<ReleaseEntry> walk(releases);
  while (auto* node = walk.Next()) {
    position.Next();
    const ReleaseEntry& entry = node->value;
    if (entry.time > turnState.date || ItemSide(entry.item) != turnState.side || !ReleaseRollSucceeds(entry)) continue;
    const bool fix = (entry.flags & kFixInsteadOfRelease) != 0;
    (fix ? fixedText : releasedText) += "    " + entry.item->Name().str() + "\n";
    (fix ? fixed : released).Append(entry.item);
    positions.Append(position.Remove());
    releases.Remove(node);
  }
  const auto under = [](const LinkedList<const Item*>& organisations, const Item* item) {
    for (const Item* organisation : organisations) {
      if (organisation->IsAncestorOf(item)) return true;
    }
    return false;
  };
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      for (MapUnit& unit : unitStacks[x][y]) {
        const std::uint32_t before = unit.state;
        if (under(released, unit.item)) unit.Clear(kFixed);
        if (under(fixed, unit.item)) unit.Set(kFixed);
        if (unit.state != before) changedHexes.Append(HexCoor(x, y));
      }
    }
  }
  std::string text;
  if (!releasedText.empty()) text += "***** Units that have been released *****\n" + releasedText;
  if (!fixedText.empty()) text += "***** Units that have been fixed *****\n" + fixedText;
  report += text.c_str();
  return CharString(text.c_str());
}

CharString Forces::WithdrawalsText(CharString& report, LinkedList<int>& positions, LinkedList<HexCoor>& changedHexes,
                                   LinkedList<WithdrawnUnit>& withdrawn) {
  WithdrawalList pending("*** Other withdrawals pending ***\n");
  WithdrawalList coming("*** Other withdrawals within 24 hours ***\n");
  std::string withdrawnText;
  const GameDateTime* lastListedTime = nullptr;
  LinkedList<LinkedList<WithdrawalEntry>::Node*> carriedOut;
  RemovalPositions position;
  ListIterator<WithdrawalEntry> walk(withdrawals);
  while (auto* node = walk.Next()) {
    position.Next();
    const WithdrawalEntry& entry = node->value;
    if (ItemSide(entry.item) != turnState.side) continue;
    if (turnState.date < entry.time) {
      const int hours = entry.time.HoursSince(turnState.date);
      if (hours > kAnnouncedHours || !coming.Count()) continue;
      if (!lastListedTime || *lastListedTime != entry.time) coming.text += HoursHeading(hours);
      coming.text += NameLine(entry.item);
      lastListedTime = &entry.time;
    } else if (!WithdrawalRollSucceeds(entry)) {
      if (pending.Count()) pending.text += NameLine(entry.item);
    } else if (WithdrawItem(entry.item, changedHexes, withdrawn)) {
      positions.Append(position.Remove());
      carriedOut.Append(node);
      withdrawnText += NameLine(entry.item);
    }
  }
  for (auto* node = carriedOut.Head(); node; node = node->next) withdrawals.Remove(node->value);

  std::string text;
  if (!pending.text.empty()) text += "*** Withdrawal is pending for ***\n" + pending.text;
  text += coming.text;
  if (!withdrawnText.empty()) text += "*** Units that have been withdrawn ***\n" + withdrawnText;
  report += text.c_str();
  return CharString(text.c_str());
}

CharString Forces::TurnStartReport(CharString& report, LinkedList<ArrivedReinforcement>& arrivals,
                                   LinkedList<int>& releasePositions, LinkedList<int>& withdrawalPositions,
                                   LinkedList<HexCoor>& changedHexes, LinkedList<WithdrawnUnit>& withdrawn) {
  if (turnState.phase != kMovementPhase) return "";
  CharString text;
  text += ArrivedReinforcementsText(report, arrivals);
  text += ReleasedAndFixedText(report, releasePositions, changedHexes);
  text += WithdrawalsText(report, withdrawalPositions, changedHexes, withdrawn);
  TakeMeleeTargets(changedHexes);
  return text;
}

void Forces::ReleaseUnits(LinkedList<HexCoor>& hexes) {
  const int side = turnState.side;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasSideUnits(x, y, side) || EnemySpottedLevel(x, y) != 1) continue;
      bool released = false;
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        MapUnit& unit = node->value;
        if (UnitSide(unit) != side || !unit.Has(kAwaitingRelease)) continue;
        unit.Clear(kAwaitingRelease);
        unit.Clear(kFixed);
        released = true;
      }
      if (released) hexes.Append(HexCoor(x, y));
    }
  }
}

bool Forces::ReleaseRollSucceeds(const ReleaseEntry& entry) const { return entry.chance >= RollPercent(); }

bool Forces::WithdrawalRollSucceeds(const WithdrawalEntry& entry) const {
  return entry.chance / 100.0 > RandomFraction(Draw::General);
}

void Forces::AddWithdrawal(const WithdrawalEntry& entry) { withdrawals.Append(entry); }

void Forces::AddWithdrawnUnit(LinkedList<WithdrawnUnit>& list, const WithdrawnUnit& entry) { list.Append(entry); }

void Forces::ClearWithdrawnUnits(LinkedList<WithdrawnUnit>& list) { list.Clear(); }

int Forces::WithdrawnUnitValue(const WithdrawnUnit& withdrawn) const {
  const MapUnit& unit = withdrawn.unit;
  const bool replacement = unit.Has(kReplacementLeader);
  const double strength = replacement || !unit.item ? 1.0 : unit.item->Strength();
  double value = (strength + unit.Rating()) * 4 + (victoryThresholds[3] - victoryThresholds[0]) / 15.0;
  const Item* organisation = unit.Organization();
  switch (organisation ? static_cast<int>(organisation->Kind()) : -1) {
    case 1: value /= 3; break;
    case 2: value *= 0.25; break;
    case 3: value *= 0.125; break;
    case 4: value *= 0.0625; break;
    default: break;
  }
  // The item's own place as its organisation's commander counts, whatever the unit's kind.
  const bool itemCommands = unit.item && unit.item->IsCommander();
  if (replacement || (!itemCommands && !unit.Has(kCommandsAbove))) value /= 2;
  if (withdrawn.value == 0) value *= 0.75;
  if (withdrawn.value == 1) value *= 0.5;
  return static_cast<int>(std::max(1.0, value));
}

void Forces::WithdrawnValueTotals(std::array<int, 2>& counts, std::array<int, 2>& values) const {
  for (const WithdrawnUnit& withdrawn : withdrawnUnits) {
    if (withdrawn.hex.x == -1 || withdrawn.hex.y == -1) continue;
    const int side = ItemSide(withdrawn.unit.item);
    if (side != 0 && side != 1) continue;
    ++counts[side];
    values[side] += WithdrawnUnitValue(withdrawn);
  }
}
