// Forces that join the battle and organisations held in place until released, as their
// schedules come due, with the reports the phasing player sees; the value of units that
// left the map.

#include <algorithm>
#include <string>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/Item.h"
#include "kvb/src/Units/NationTable.h"
#include "kvb/src/Units/RandomDraws.h"
#include "kvb/src/Units/ReinforcementEntry.h"
#include "kvb/src/Units/ReleaseEntry.h"
#include "kvb/src/Units/UnitGroup.h"
#include "kvb/src/Units/WithdrawalEntry.h"
#include "kvb/src/Units/WithdrawnUnit.h"

namespace {

constexpr int kPercentDie = 100;
constexpr int kMaxArrivalBonus = 10;
constexpr std::uint32_t kFixInsteadOfRelease = 0x1;

int SideOf(const Item* item) { return item ? Nations().NationSide(item->Nation()) : -1; }

int RollPercent() { return RollDie(kPercentDie, Draw::General); }

}  // namespace

CharString Forces::ArrivedReinforcementsText(CharString& report, LinkedList<ArrivedReinforcement>& arrivals) {
  bool arrived = false;
  int position = 0;
  ListIterator<ReinforcementEntry> walk(reinforcements);
  while (auto* node = walk.Next()) {
    ++position;
    ReinforcementEntry& entry = node->value;
    if (entry.arrival > turnState.date || entry.group.Side() != turnState.side) continue;
    if (RollPercent() <= entry.chance + entry.bonus) {
      const HexCoor hex = ChooseArrivalHex(entry);
      arrivals.Append({position, hex});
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
  int sum = 0;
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
  int position = 0;
  ListIterator<ReleaseEntry> walk(releases);
  while (auto* node = walk.Next()) {
    ++position;
    const ReleaseEntry& entry = node->value;
    if (entry.time > turnState.date || SideOf(entry.item) != turnState.side || !ReleaseRollSucceeds(entry)) continue;
    const bool fix = (entry.flags & kFixInsteadOfRelease) != 0;
    (fix ? fixedText : releasedText) += "    " + entry.item->Name().str() + "\n";
    (fix ? fixed : released).Append(entry.item);
    positions.Append(position);
    releases.Remove(node);
  }
  const auto under = [](const LinkedList<const Item*>& organisations, const Item* item) {
    ListIterator<const Item*> walk(organisations);
    while (auto* node = walk.Next()) {
      if (node->value->IsAncestorOf(item)) return true;
    }
    return false;
  };
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      ListIterator<MapUnit> units(unitStacks[x][y]);
      while (auto* node = units.Next()) {
        MapUnit& unit = node->value;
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
  if (replacement || (!unit.IsCommander() && !unit.Has(kCommandsAbove))) value /= 2;
  if (withdrawn.value == 0) value *= 0.75;
  if (withdrawn.value == 1) value *= 0.5;
  return static_cast<int>(std::max(1.0, value));
}

void Forces::WithdrawnValueTotals(std::array<int, 2>& counts, std::array<int, 2>& values) const {
  ListIterator<WithdrawnUnit> walk(withdrawnUnits);
  while (const auto* node = walk.Next()) {
    const WithdrawnUnit& withdrawn = node->value;
    if (withdrawn.hex.x == -1 || withdrawn.hex.y == -1) continue;
    const int side = SideOf(withdrawn.unit.item);
    if (side != 0 && side != 1) continue;
    ++counts[side];
    values[side] += WithdrawnUnitValue(withdrawn);
  }
}
