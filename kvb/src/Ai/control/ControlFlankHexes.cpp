// The left and right flank hexes of a distributed order, beside the hexes its
// sub-organisations already hold, as the direction from its centre to its destination
// sets them.
#include <algorithm>
#include <array>
#include <cstddef>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr int kOctantCount = 8;
constexpr int kFlankPathMs = 150;

// One coordinate of a flank offset: none, or plus or minus the width c, its half t
// (rounded down) or its half v (rounded up).
enum class Term { Zero, PlusC, MinusC, PlusT, MinusT, PlusV, MinusV };

struct FlankOffset {
  Term x;
  Term y;
};

// Per octant: attack left and right, then the other orders' left and right.
struct OctantOffsets {
  FlankOffset attackLeft;
  FlankOffset attackRight;
  FlankOffset otherLeft;
  FlankOffset otherRight;
};

constexpr std::array<OctantOffsets, kOctantCount> MakeFlankOffsets() {
  using enum Term;
  return {{
      {{MinusC, Zero}, {PlusT, MinusV}, {MinusT, PlusV}, {PlusC, Zero}},
      {{MinusT, MinusV}, {PlusC, Zero}, {MinusC, Zero}, {PlusT, PlusV}},
      {{PlusT, PlusV}, {MinusC, Zero}, {PlusC, Zero}, {MinusT, MinusV}},
      {{PlusC, Zero}, {MinusT, PlusV}, {PlusT, MinusV}, {MinusC, Zero}},
      {{MinusV, PlusT}, {Zero, MinusC}, {Zero, PlusC}, {PlusV, MinusT}},
      {{Zero, MinusC}, {PlusV, PlusT}, {MinusV, MinusT}, {Zero, PlusC}},
      {{Zero, PlusC}, {MinusV, MinusT}, {PlusV, PlusT}, {Zero, MinusC}},
      {{PlusV, MinusT}, {Zero, PlusC}, {Zero, MinusC}, {MinusV, PlusT}},
  }};
}
constexpr std::array<OctantOffsets, kOctantCount> kFlankOffsets = MakeFlankOffsets();

int TermValue(Term term, int width) {
  const int half = width / 2;
  const int halfUp = (width + 1) / 2;
  switch (term) {
    case Term::PlusC:
      return width;
    case Term::MinusC:
      return -width;
    case Term::PlusT:
      return half;
    case Term::MinusT:
      return -half;
    case Term::PlusV:
      return halfUp;
    case Term::MinusV:
      return -halfUp;
    case Term::Zero:
      break;
  }
  return 0;
}

HexCoor Shifted(HexCoor hex, FlankOffset offset, int width) {
  return {hex.x + TermValue(offset.x, width), hex.y + TermValue(offset.y, width)};
}

// How extreme a hex is for one flank of an octant: a x + b y, the greater the more.
struct Extremity {
  int a;
  int b;
  int Of(HexCoor hex) const { return a * hex.x + b * hex.y; }
};

// Per octant: the measure of the left flank, then of the right.
constexpr std::array<std::array<Extremity, 2>, kOctantCount> kExtremities{{
    {{{-1, -1}, {1, 0}}},   // least x + y, greatest x
    {{{-1, 0}, {1, -1}}},   // least x, least y - x
    {{{1, 0}, {-1, 1}}},    // greatest x, greatest y - x
    {{{1, 1}, {-1, 0}}},    // greatest x + y, least x
    {{{0, -1}, {1, 1}}},    // least y, greatest x + y
    {{{-1, 1}, {0, -1}}},   // greatest y - x, least y
    {{{1, -1}, {0, 1}}},    // least y - x, greatest y
    {{{0, 1}, {-1, -1}}},   // greatest y, least x + y
}};

}  // namespace

Control::Flanks Control::FlankHexes(const AiOrder& order, HexCoor centre, const LinkedList<HexCoor>& assigned) {
  const HexCoor destination = order.destination;
  int width = FlankWidth(order);
  const int siege = SiegeSwitch();
  bool out = false;
  const int fort = siege != 0 ? FortOf(centre, out) : 0;
  if (fort != 0) {
    width /= 3;
  } else if (order.type == kAiAttackExtreme) {
    width = 3 * width / 4;
  }
  if (assigned.IsEmpty() || HoldsMarkedObjective(destination.x, destination.y, ItemSide(order.organization))) {
    return {destination, destination};
  }
  const int octant = OctantTowards(centre, destination);
  const Flanks extremes = ExtremeAssignedHexes(octant, destination, assigned);
  const OctantOffsets& offsets = kFlankOffsets[static_cast<std::size_t>(octant)];
  const bool attack = IsAttackOrderType(order.type);
  Flanks flanks{ClampToMap(Shifted(extremes.left, attack ? offsets.attackLeft : offsets.otherLeft, width)),
                ClampToMap(Shifted(extremes.right, attack ? offsets.attackRight : offsets.otherRight, width))};
  const bool ships = SubOrderSummary(order).allShips;
  for (HexCoor* flank : {&flanks.left, &flanks.right}) {
    if (IsUnfitFlankHex(*flank, centre, fort, ships)) *flank = destination;
  }
  return flanks;
}

// Half as wide again as a command distance: the brigade's for divisions and brigades,
// the division's above them, twice that for armies and wings that spread their orders.
int Control::FlankWidth(const AiOrder& order) const {
  const PdtTable* table = GetPdtTable();
  const int nation = order.organization->Nation();
  if (!table || nation < 0 || nation >= kMaxNations) return 0;
  const auto index = static_cast<std::size_t>(nation);
  const ItemKind kind = order.organization->Kind();
  if (kind > ItemKind::Level2) return 3 * table->command.brigade[index] / 2;
  if (kind <= ItemKind::Level1 && (aiFlags & (kHuntEnemyLeaders | kArmyOrdersToObjectives)) != 0) {
    return 3 * table->command.division[index];
  }
  return 3 * table->command.division[index] / 2;
}

// Marsh, water for land forces, field works, walls, another fort in a siege, or a hex
// the centre has no path to. Without a centre on the map no path can be shown.
bool Control::IsUnfitFlankHex(HexCoor hex, HexCoor centre, int fort, bool ships) {
  if (IsUnsuitableHex(hex.x, hex.y, ships)) return true;
  if (SiegeSwitch() != 0) {
    bool out = false;
    if (FortIndex(hex.x, hex.y, out) != fort && !out) return true;
  }
  return !grid.IsOnMap(centre.x, centre.y) || !HasPathTo(centre.x, centre.y, hex.x, hex.y, kFlankPathMs);
}

Control::Flanks Control::ExtremeAssignedHexes(int octant, HexCoor destination, const LinkedList<HexCoor>& assigned) {
  const std::array<Extremity, 2>& measures = kExtremities[static_cast<std::size_t>(octant & (kOctantCount - 1))];
  Flanks extremes{destination, destination};
  for (const HexCoor hex : assigned) {
    if (measures[0].Of(hex) > measures[0].Of(extremes.left)) extremes.left = hex;
    if (measures[1].Of(hex) > measures[1].Of(extremes.right)) extremes.right = hex;
  }
  return extremes;
}

HexCoor Control::ClampToMap(HexCoor hex) const {
  return {std::clamp(hex.x, 0, std::max(grid.Width() - 1, 0)), std::clamp(hex.y, 0, std::max(grid.Height() - 1, 0))};
}
