/*
 * Answers questions about the unit stacks by walking them from the head, so the order within a
 * stack often decides the result. Control of a hex comes from its first unit that is not uncrewed,
 * with the ground and the wall of a standing gate kept apart in siege titles. Fighting strengths
 * build on one rule per unit and feed the sharing out of captured guns and the test whether a fort
 * has fallen. Searches for the other nodes of an item share two scans, given a test or a search
 * function to apply. Nothing is cached, so each answer reflects the stacks and tables at the time
 * of the call.
 */
#include "kvb/src/Units/ForcesStacks.h"

#include <algorithm>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// More members than this held by the enemy's fighting units take a fort.
constexpr int kMembersThatTakeAFort = 3;

// Folds a missing node, a unit without an item and any nation below kNoNation into kNoNation, so
// callers have one value to test for.
int NationOf(const UnitNode* node) {
  if (!node || !node->value.item) return kNoNation;
  const int nation = node->value.item->Nation();
  return nation < kNoNation ? kNoNation : nation;
}

int SideOf(const UnitNode* node) { return node ? UnitSide(node->value) : -1; }

// The fighting strength a unit adds to its nation in a hex.
int FightingStrength(const MapUnit& unit, bool guns) {
  // Routed, uncrewed and unarmed units add nothing, nor do leaders and supply. Such units can
  // still hold a hex without adding to its strength.
  if (!unit.item) return 0;
  const ItemKind kind = unit.item->Kind();
  if (kind == ItemKind::Leader || kind == ItemKind::Supply) return 0;
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.item->IsUnarmed()) return 0;
  switch (unit.item->Arm()) {
    case kArmInfantry:
      return unit.strength;
    case kArmArtillery:
    case kArmSecondArtillery:
      // Counts only when the caller asks for guns. At 25 men per piece, a battery of 4 pieces adds
      // 100.
      return guns && unit.item->IsGun() ? kMenPerGunPiece * unit.strength : 0;
    case kArmCavalry:
      // Multiplies before dividing to lose less to integer rounding: 10 men give 30 / 4 = 7,
      // whereas 10 / 4 * 3 would give 6.
      return unit.InTravelFormation() ? unit.strength : unit.strength * 3 / 4;
    default:
      return 0;
  }
}

// Leaves out skirmishers, which can share the item of the unit they came from without being its
// other half in line.
bool IsSameItemInLine(const MapUnit& unit, const Item* item) { return unit.item == item && !unit.Has(kSkirmish); }

// Sharing the item is not enough: the node must also carry one of the two march marks.
bool IsMarchHalfOf(const MapUnit& unit, const Item* item) {
  return unit.item == item && !unit.Has(kSkirmish) && (unit.Has(kMarchLeader) || unit.Has(kMarchChild));
}

}  // namespace

UnitNode* ForcesStacks::FirstUncapturedUnit(int x, int y) const {
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (!node->value.Has(kUncrewed)) return node;
  }
  return nullptr;
}

int ForcesStacks::HexNation(int x, int y) const { return NationOf(FirstUncapturedUnit(x, y)); }

// Any level other than 0 means the wall. Uncrewed guns are passed over on both levels, so a gun
// alone holds neither.
UnitNode* ForcesStacks::FirstUnitOnLevel(int x, int y, int level) const {
  const bool onWall = level != 0;
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (!node->value.Has(kUncrewed) && node->value.Has(kOnWall) == onWall) return node;
  }
  return nullptr;
}

int ForcesStacks::NationOnLevel(int x, int y, int level) const { return NationOf(FirstUnitOnLevel(x, y, level)); }

// Gives -1 once the gate is destroyed, even with units in the hex, because the split into wall and
// passage exists only while the gate stands.
int ForcesStacks::WallUnitsSide(int x, int y) const {
  if (!IsGateStanding(x, y)) return -1;
  return SideOf(FirstUnitOnLevel(x, y, 1));
}

int ForcesStacks::GroundUnitsSide(int x, int y) const {
  if (!IsGateStanding(x, y)) return -1;
  return SideOf(FirstUnitOnLevel(x, y, 0));
}

int ForcesStacks::HexSide(int x, int y, int level) const {
  if (unitStacks.At(x, y).IsEmpty()) return -1;
  // The gate first: most hexes have none, and the title test is a call.
  if (IsGateStanding(x, y) && IsSiegeTitle()) return level != 0 ? WallUnitsSide(x, y) : GroundUnitsSide(x, y);
  // Outside a standing gate of a siege title the level is ignored, so levels 0 and 1 give the same
  // side.
  return Nations().NationSide(HexNation(x, y));
}

int ForcesStacks::CountUnits(int x, int y) const {
  int count = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    // A unit without an item counts, as it cannot be shown to be a leader. Uncrewed guns count
    // too.
    if (!node->value.item || node->value.item->Kind() != ItemKind::Leader) ++count;
  }
  return count;
}

// Adds to what the array already holds. Clear it first for the strengths of one hex, or pass it on
// from hex to hex for a sum.
void ForcesStacks::NationStrengthsInHex(int x, int y, std::array<int, kMaxNations>& strengths, bool guns) const {
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    const int strength = FightingStrength(node->value, guns);
    const int nation = node->value.item ? node->value.item->Nation() : kNoNation;
    // The range check protects the array index. HexStrength has no such check, so its total can
    // exceed the sum over the nations.
    if (strength != 0 && nation >= 0 && nation < kMaxNations) strengths[nation] += strength;
  }
}

int ForcesStacks::HexStrength(int x, int y, bool guns) const {
  int total = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) total += FightingStrength(node->value, guns);
  return total;
}

// Replays the whole sharing from the head of the stack on each call, because a gun's captor
// depends on the guns before it. With 100 men of one nation and guns of 2, 3 and 2 pieces, the
// first takes 50, the second needs 75 and gets no captor, and the third takes the last 50.
int ForcesStacks::CaptorNation(int x, int y, const UnitNode* unit) const {
  if (IsSiegeTitle() || !unit || !unit->value.Has(kUncrewed)) return -1;
  const int hexSide = HexSide(x, y, 0);
  std::array<int, kMaxNations> remaining{};
  // Leaves guns out of the count: only infantry and cavalry strength can hold a captured piece.
  NationStrengthsInHex(x, y, remaining, false);
  // The guns are shared out in stack order, each to the first nation strong enough.
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    int captor = -1;
    if (node->value.Has(kUncrewed) && UnitSide(node->value) != hexSide) {
      const int needed = kMenPerGunPiece * node->value.strength;
      // The lowest nation number with enough men left wins. Men are not pooled, so two nations
      // with 30 each cannot hold a gun that needs 50.
      for (int nation = 0; nation < kMaxNations && captor < 0; ++nation) {
        if (remaining[nation] >= needed) {
          remaining[nation] -= needed;
          captor = nation;
        }
      }
    }
    if (node == unit) return captor;
  }
  return -1;
}

// Either level is enough, so both sides can be present at one standing gate. Pass a real side: -1
// would match a hex that nobody holds.
bool ForcesStacks::HasSideUnits(int x, int y, int side) const { return HexSide(x, y, 0) == side || HexSide(x, y, 1) == side; }

bool ForcesStacks::HasFriendlyUnits(int x, int y) const { return HasSideUnits(x, y, turnState.side); }

bool ForcesStacks::HasEnemyUnits(int x, int y) const { return HasSideUnits(x, y, OtherSide(turnState.side)); }

UnitNode* ForcesStacks::FindUnitOfItem(const Item* item, int x, int y) const {
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (node->value.item == item) return node;
  }
  return nullptr;
}

// Returns the first match in scan order and sets hex only then. The unit must not be null.
UnitNode* ForcesStacks::FindOtherNodeWhere(const UnitNode* unit, int x, int y, HexCoor& hex, NodeTest matches) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      for (UnitNode* node = unitStacks[column][row].Head(); node; node = node->next) {
        // The coordinates must be the unit's real hex. With others, the unit would not be
        // recognised as itself and could be returned as its own partner.
        const bool itself = node == unit && column == x && row == y;
        if (!itself && matches(node->value, unit->value.item)) {
          hex = HexCoor(column, row);
          return node;
        }
      }
    }
  }
  return nullptr;
}

UnitNode* ForcesStacks::FindPartnerWhere(const UnitNode* unit, int x, int y, HexCoor& hex, FindInHex inNeighbor,
                                   FindElsewhere inOwnHex) const {
  // The neighbours are tried in direction order starting at Up, and the first hit ends the search,
  // so a partner next door wins over one in the same hex.
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    if (UnitNode* node = (this->*inNeighbor)(unit->value.item, neighbor.x, neighbor.y)) {
      hex = neighbor;
      return node;
    }
  }
  HexCoor found;
  UnitNode* node = (this->*inOwnHex)(unit, x, y, found);
  // The search covers the whole map, so its hit counts only if it lies in the unit's own hex.
  // Using a separate variable keeps a rejected hit out of the caller's hex.
  if (!node || found != HexCoor(x, y)) return nullptr;
  hex = found;
  return node;
}

UnitNode* ForcesStacks::FindOtherNode(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindOtherNodeWhere(unit, x, y, hex, IsSameItemInLine);
}

UnitNode* ForcesStacks::FindFlankPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindPartnerWhere(unit, x, y, hex, &ForcesStacks::FindUnitOfItem, &ForcesStacks::FindOtherNode);
}

int ForcesStacks::FindItemOnMap(const Item* item, HexCoor& hex, bool leader) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      int position = 1;
      for (const UnitNode* node = unitStacks[column][row].Head(); node; node = node->next, ++position) {
        const MapUnit& unit = node->value;
        // A leader is found through the organisation he commands, not through his own item. The
        // item search passes over replacement leaders.
        const bool found = leader ? unit.IsCommander() && unit.Organization() == item
                                  : unit.item == item && !unit.Has(kReplacementLeader);
        if (found) {
          hex = HexCoor(column, row);
          return position;
        }
      }
    }
  }
  return 0;
}

// Only a march half in the second hex counts, though the selected unit itself need not carry a
// march mark. Positions without a unit are skipped.
bool ForcesStacks::SelectionSharesItemWith(int x, int y, const int* positions, int count, int x2, int y2) const {
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAtPosition(unitStacks.At(x, y), positions[i]);
    if (node && FindMarchHalfInHex(node->value.item, x2, y2)) return true;
  }
  return false;
}

int ForcesStacks::EnemySpottedLevel(int x, int y) const {
  const int enemy = OtherSide(HexSide(x, y, 0));
  // The spotted grids are indexed by side, so a hex without an opposing side answers 0 before the
  // lookup.
  return enemy < 0 ? 0 : spotted[enemy].At(x, y);
}

bool ForcesStacks::IsWallBelowBreach(int x, int y) const { return IsBelowBreach(x, y, wallsA, wallsB, &FortGroup::wallBreachValue); }

bool ForcesStacks::IsTowerBelowBreach(int x, int y) const {
  return IsBelowBreach(x, y, towersA, towersB, &FortGroup::towerBreachValue);
}

bool ForcesStacks::IsBelowBreach(int x, int y, const HexTable<FortStructure>& tableA, const HexTable<FortStructure>& tableB,
                           int FortGroup::*breachValue) const {
  bool taken = false;
  const int fort = FortIndex(x, y, taken);
  const FortStructure structure = tableA.At(x, y).Exists() ? tableA.At(x, y) : tableB.At(x, y);
  // Table A goes before table B when both have a structure here. The fort number starts at 1,
  // hence the - 1, and 0 is ruled out before indexing. The comparison is strict: against a breach
  // value of 20, a structure at 19 is below and one at 20 is not.
  return fort != 0 && structure.Exists() && structure.value < fortGroups[fort - 1].*breachValue;
}

UnitNode* ForcesStacks::FindMarchHalfInHex(const Item* item, int x, int y) const {
  ListIterator<MapUnit> walk(unitStacks.At(x, y));
  while (UnitNode* node = walk.Next()) {
    if (IsMarchHalfOf(node->value, item)) return node;
  }
  return nullptr;
}

UnitNode* ForcesStacks::FindMarchHalf(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindOtherNodeWhere(unit, x, y, hex, IsMarchHalfOf);
}

UnitNode* ForcesStacks::FindMarchPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindPartnerWhere(unit, x, y, hex, &ForcesStacks::FindMarchHalfInHex, &ForcesStacks::FindMarchHalf);
}

int ForcesStacks::FortIndex(int x, int y, bool& taken) const {
  const HexCoor hex(x, y);
  // The survey may leave a record unused ahead of records in use, so every record is
  // looked at rather than stopping at the first unused one.
  for (int fort = 0; fort < kFortGroupCount; ++fort) {
    const FortGroup& group = fortGroups[fort];
    if (!group.InUse()) continue;
    if (std::find(group.members.begin(), group.members.end(), hex) == group.members.end()) continue;
    const int opponent = group.holderSide == -1 ? -1 : OtherSide(group.holderSide);
    // A standing gate whose objective the opponent holds gives him every member.
    const bool gateHeldByOpponent =
        IsGateStanding(x, y) && Nations().NationSide(objectives.At(x, y).holder) == opponent;
    int enemyMembers = 0;
    for (const auto* node = group.members.Head(); node; node = node->next) {
      const HexCoor member = node->value;
      // A member counts for the opponent only with fighting strength on the ground, guns not
      // included. Wall and tower hexes never count this way.
      const bool enemyHeld = HexSide(member.x, member.y, 0) == opponent && !IsWallOrTower(member.x, member.y) &&
                             HexStrength(member.x, member.y, false) != 0;
      if (gateHeldByOpponent || enemyHeld) ++enemyMembers;
    }
    // Four members held by the opponent are enough and three are not. A fort without a holder is
    // taken outright, whatever the count.
    taken = group.holderSide == -1 || enemyMembers > kMembersThatTakeAFort;
    return fort + 1;
  }
  // Outside any fort, taken is true as well, so callers must look at the returned number before
  // they rely on it.
  taken = true;
  return 0;
}
