/*
 * Works out which hexes each side sees and how well, in one grid of levels per side where 0 means
 * unseen. RecomputeSpotting rebuilds both grids from the side to move, letting each line it draws
 * count for both sides and reusing earlier lines through the memo. UpdateSpotting wraps that
 * rebuild and reports the hexes that changed, while SpotFromHex and UpdateHexSpotted add sightings
 * to the grids as they stand. The remaining queries draw lines on demand and leave the levels
 * alone. Sweeps run under a SweepScope, which restores the sight members they disturb.
 */
#include "kvb/src/rules/Spotted.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// Within this many hexes a spotter identifies what it sees.
constexpr int kIdentificationRange = 3;
// The box of the rebuild reaches at least this far; it also bounds the release of
// fixed units by an enemy in sight.
constexpr int kRebuildReach = 9;
// An enemy this near releases fixed units even out of sight.
constexpr int kUnseenReleaseReach = 4;

// The smaller number is the better sighting, so levels must not be compared by size; Raise knows
// the order.
constexpr int kSpottedLevel = 1;
constexpr int kSeenFromAfar = 2;

}  // namespace

// Lets every unit on the ground block the lines a sweep draws, and keeps the blocking hex
// and the skirmisher screen of the check in progress (a fire check reads them after its own
// line) for the length of the sweep.
class Spotted::SweepScope {
public:
  explicit SweepScope(Spotted& game)
      : game_(game), blockingHex_(game.blockingHex), skirmisherScreen_(game.skirmisherScreen),
        sweep_(game.spottingSweep) {
    game_.spottingSweep = true;
  }
  ~SweepScope() {
    game_.blockingHex = blockingHex_;
    game_.skirmisherScreen = skirmisherScreen_;
    // Puts back the earlier value rather than false, so a sweep started inside another does not
    // switch the outer one off.
    game_.spottingSweep = sweep_;
  }
  // A copy would restore the saved values a second time, at the end of its own life.
  SweepScope(const SweepScope&) = delete;
  SweepScope& operator=(const SweepScope&) = delete;

private:
  Spotted& game_;
  HexCoor blockingHex_;
  bool skirmisherScreen_;
  bool sweep_;
};

Spotted::Spotted() { SizeGrids(); }

Spotted::~Spotted() = default;

bool Spotted::Read(CharString& errorText) {
  // Levels, change marks and remembered lines belong to the game being replaced, so they go before
  // the load. The grids are sized again even after a failed read.
  previousLevels_[0].Free();
  previousLevels_[1].Free();
  changedHexes_.Free();
  sightLines_.Clear();
  const bool read = Sight::Read(errorText);
  SizeGrids();
  return read;
}

void Spotted::SizeGrids() {
  const int width = grid.Width();
  const int height = grid.Height();
  // The size of changedHexes_ stands for all three grids, which holds because they are allocated
  // together here.
  if (changedHexes_.Width() == width && changedHexes_.Height() == height) return;
  for (HexTable<int>& levels : previousLevels_) levels.Allocate(width, height);
  changedHexes_.Allocate(width, height);
}

// One unit of the wanted kind is enough. Supply and routed units are weak spotters, crewed or not;
// other units are full spotters unless uncrewed, in which case they count as neither.
bool Spotted::HasSpotter(int x, int y, bool weak) const {
  if (!unitStacks.Contains(x, y)) return false;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    const bool weakSpotter = unit.IsSupply() || unit.Has(kRouted);
    if (weak ? weakSpotter : !weakSpotter && !unit.Has(kUncrewed)) return true;
  }
  return false;
}

int Spotted::SideOnOccupiedLevel(int x, int y) const { return HexSide(x, y, HexWallCounters(x, y) > 0 ? 1 : 0); }

// A cell at 0 takes either level, one at 2 can still become 1, and one at 1 stays there when 2 is
// offered.
void Spotted::Raise(int side, int x, int y, int level) {
  int& cell = spotted[side][x][y];
  if (level == kSpottedLevel || cell == 0) cell = level;
}

void Spotted::SpotFromHex(int x, int y, int side, int range) {
  const int enemy = OtherSide(side);
  if (enemy < 0 || !grid.IsOnMap(x, y)) return;
  const SweepScope sweep(*this);
  const bool full = HasSpotter(x, y, false) && !IsNight();
  const int reach = std::min(MaximumVisibility(), range);
  const int level = HexWallCounters(x, y) > 0 ? 1 : 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, reach, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      const int distance = HexDistance(x, y, hx, hy);
      // Cheap tests come before the line, and a hex already at the best level has nothing to gain.
      if (distance > reach || EnemySpottedLevel(hx, hy) == kSpottedLevel) continue;
      if (HexSide(hx, hy, level) != enemy || !LineOfSight(x, y, hx, hy, false)) continue;
      const bool near = distance <= kIdentificationRange;
      // Near and full together give level 1, either one alone gives 2, and neither gives nothing.
      // At night `full` is false, so even an adjacent enemy only reaches 2.
      if (near && full) {
        Raise(side, hx, hy, kSpottedLevel);
      } else if (near || full) {
        Raise(side, hx, hy, kSeenFromAfar);
      }
    }
  }
}

void Spotted::RecomputeSpotting() {
  // Cleared before the check for a valid side, so without one both grids are left empty.
  spotted[0].Clear();
  spotted[1].Clear();
  const int side = turnState.side;
  const int enemy = OtherSide(side);
  if (enemy < 0) return;
  const SweepScope sweep(*this);
  std::vector<HexCoor> occupied;
  std::vector<std::uint32_t> states;
  states.reserve(static_cast<std::size_t>(grid.Width()) * grid.Height());
  ForEachHex([&](int x, int y) {
    if (!unitStacks[x][y].IsEmpty()) occupied.emplace_back(x, y);
    // The memo reads index i as column i / height, so the states must be pushed column by column.
    states.push_back(SightState(x, y));
  });
  sightLines_.Refresh(std::move(states), grid.Width(), grid.Height(), GetPdtTable()->heights, MaximumVisibility());
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const int holder = SideOnOccupiedLevel(x, y);
      if (holder == side) {
        SpotFromUnitsOfHex(x, y, side, occupied);
      } else if (holder == enemy && !HexAllUncrewed(x, y)) {
        // The enemy's hexes only get their own side's mark here. What the enemy sees of the moving
        // side is filled in by SpotFromUnitsOfHex, along the same lines.
        spotted[enemy][x][y] = kSpottedLevel;
      } else if (HasFortification(x, y)) {
        SpotFortificationHex(x, y);
      }
    }
  }
}

// Every effect of a line only raises a level or sets a mark, so the hexes may be visited
// in any order and a line that can change nothing may be left undrawn.
void Spotted::SpotFromUnitsOfHex(int x, int y, int side, const std::vector<HexCoor>& occupied) {
  const int enemy = OtherSide(side);
  const bool spotter = HasSpotter(x, y, false);
  const bool weakSpotter = HasSpotter(x, y, true);
  if (!HexAllUncrewed(x, y)) spotted[side][x][y] = kSpottedLevel;
  // At night visibility is at most 1, yet the reach stays 9, so an enemy 3 hexes away is still
  // considered and can release fixed units unseen.
  const int reach = std::max(MaximumVisibility(), kRebuildReach);
  for (const HexCoor& hex : occupied) {
    const int hx = hex.x;
    const int hy = hex.y;
    const int distance = HexDistance(x, y, hx, hy);
    if (distance > reach) continue;
    const int holder = SideOnOccupiedLevel(hx, hy);
    // A crewed hex of the own side was marked without any line. A wholly uncrewed one was not, so
    // another hex has to see it.
    if (holder != enemy && !(holder == side && HexAllUncrewed(hx, hy))) continue;
    if (SightChangesNothing(x, y, hx, hy, side, distance, spotter, weakSpotter)) continue;
    const bool near = distance <= kIdentificationRange;
    if (!SweepLineOfSight(x, y, hx, hy)) {
      if (holder == enemy && distance <= kUnseenReleaseReach) MarkFixedUnitsForRelease(x, y);
      blockingHex = HexCoor();
      continue;
    }
    // The line is drawn once and used both ways: first for what the other hex sees of this one,
    // then for what this one sees of the other. A full spotter gives level 1 at any distance in
    // sight.
    if (HasSpotter(hx, hy, false)) {
      spotted[enemy][x][y] = kSpottedLevel;
      if (holder == enemy && distance <= kRebuildReach) MarkFixedUnitsForRelease(x, y);
    } else if (near && HasSpotter(hx, hy, true)) {
      Raise(enemy, x, y, kSeenFromAfar);
    }
    if (spotter) {
      spotted[side][hx][hy] = kSpottedLevel;
    } else if (near && weakSpotter) {
      Raise(side, hx, hy, kSeenFromAfar);
    }
  }
}

// True only when all three effects of a line are ruled out: the enemy already has this hex at
// level 1, the other hex cannot be raised, and no fixed unit here is still to be marked. For
// example, a hex at level 2 gains nothing from a weak spotter but can still gain from a full one.
bool Spotted::SightChangesNothing(int x, int y, int hx, int hy, int side, int distance, bool spotter,
                                  bool weakSpotter) const {
  if (spotted[OtherSide(side)][x][y] != kSpottedLevel) return false;
  const int seen = spotted[side][hx][hy];
  const bool raisesSeen = spotter || (seen == 0 && distance <= kIdentificationRange && weakSpotter);
  if (seen != kSpottedLevel && raisesSeen) return false;
  return distance > kRebuildReach || !HasUnmarkedFixedUnit(x, y);
}

// Must run under the sweep flag, because without it the HasUnits hook could change the answer that
// is remembered. When the memo knows the line, blockingHex and skirmisherScreen are not updated,
// so only the returned value may be used.
bool Spotted::SweepLineOfSight(int x, int y, int hx, int hy) {
  const HexCoor from(x, y);
  const HexCoor to(hx, hy);
  if (const std::optional<bool> known = sightLines_.Find(from, to)) return *known;
  const bool visible = LineOfSight(x, y, hx, hy, false);
  sightLines_.Remember(from, to, visible);
  return visible;
}

// Packs what HexBlocksSight and EyeHeight read from a hex, so that the memo notices a change by
// comparing one word. Anything new that those tests come to depend on must be added here, or stale
// lines would be reused. With bits 0 and 1 set, terrain 3 and ground 10 the word is 0xA303.
std::uint32_t Spotted::SightState(int x, int y) const {
  std::uint32_t state = 0;
  const auto flag = [&state](bool on, int bit) {
    if (on) state |= 1u << bit;
  };
  flag(!unitStacks[x][y].IsEmpty(), 0);
  flag(HexGroundCounters(x, y) != 0, 1);
  flag(HexAllSkirmishers(x, y), 2);
  flag(HexHasShip(x, y), 3);
  flag(IsFortHex(x, y), 4);
  flag(IsStandingWall(x, y), 5);
  flag(IsGateStanding(x, y), 6);
  flag(IsStandingTower(x, y), 7);
  const std::uint32_t terrain = static_cast<std::uint32_t>(grid.Terrain(x, y));
  const std::uint32_t ground = static_cast<std::uint32_t>(grid.ElevationLevel(x, y) * grid.properties.heightStep);
  // Terrain has four bits, so its values must stay below 16 or they would run into the ground
  // height.
  return state | terrain << 8 | ground << 12;
}

bool Spotted::HasUnmarkedFixedUnit(int x, int y) const {
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    if (node->value.Has(kFixed) && !node->value.Has(kAwaitingRelease)) return true;
  }
  return false;
}

void Spotted::MarkFixedUnitsForRelease(int x, int y) {
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    // Setting the mark again changes nothing. Once all fixed units here carry it,
    // HasUnmarkedFixedUnit answers false and further lines from this hex may be skipped.
    if (node->value.Has(kFixed)) node->value.Set(kAwaitingRelease);
  }
}

bool Spotted::HasFortification(int x, int y) const {
  return Breastworks(x, y).Bits() != 0 || HexStakes(x, y).Bits() != 0 || HasHexFlag(x, y, kAbatisOrTrench);
}

void Spotted::SpotFortificationHex(int x, int y) {
  for (int hx = 0; hx < grid.Width(); ++hx) {
    for (int hy = 0; hy < grid.Height(); ++hy) {
      const int holder = HexSide(hx, hy, 0);
      // Once a side has the hex at level 1, its remaining hexes are passed over, so each side
      // needs just one clear line.
      if (holder < 0 || spotted[holder][x][y] == kSpottedLevel) continue;
      if (HasLineOfSight(x, y, hx, hy)) spotted[holder][x][y] = kSpottedLevel;
    }
  }
}

void Spotted::UpdateSpotting(LinkedList<HexCoor>& changedHexes) {
  SizeGrids();
  for (int side = 0; side < 2; ++side) {
    // The old levels must be copied before the rebuild, which begins by clearing them.
    for (int x = 0; x < grid.Width(); ++x) std::copy_n(spotted[side][x], grid.Height(), previousLevels_[side][x]);
  }
  RecomputeSpotting();
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const bool levelChanged =
          spotted[0][x][y] != previousLevels_[0][x][y] || spotted[1][x][y] != previousLevels_[1][x][y];
      // The mark catches what the comparison misses: UpdateHexSpotted may have raised a level
      // before the copy was taken, so that old and new are both 1 although the hex did change
      // since the last update.
      if (levelChanged || changedHexes_[x][y] != 0) changedHexes.Append(HexCoor(x, y));
      changedHexes_[x][y] = 0;
    }
  }
}

void Spotted::UpdateHexSpotted(int x, int y) {
  if (!grid.IsOnMap(x, y) || EnemySpottedLevel(x, y) != 0) return;
  const int viewer = OtherSide(HexSide(x, y, 0));
  if (viewer < 0 || !IsVisibleToSide(x, y, viewer)) return;
  // The mark below is written into changedHexes_, which must match the map first.
  SizeGrids();
  spotted[viewer][x][y] = kSpottedLevel;
  changedHexes_[x][y] = 1;
}

bool Spotted::IsVisibleToSide(int x, int y, int side) {
  bool visible = false;
  ForEachOccupiedHex([&](int hx, int hy) {
    // The walk is not cut short, so once a line is clear this test skips the remaining hexes and
    // keeps a later blocked line from overwriting the answer.
    if (visible || !grid.IsOnMap(hx, hy) || HexSide(hx, hy, 0) != side || !HasSpotter(hx, hy, false)) return;
    visible = HasLineOfSight(hx, hy, x, y);
  });
  return visible;
}

// The viewers are units of the side opposed to `side`, whereas in IsVisibleToSide it is `side`
// itself that looks. Lines go through TraceLineOfSight, so the blocking hex and the screen of an
// earlier check survive.
bool Spotted::IsVisibleToSideWithin(int x, int y, int side, int range) const {
  const int enemy = OtherSide(side);
  if (enemy < 0 || !grid.IsOnMap(x, y)) return false;
  const int reach = std::min(MaximumVisibility(), range);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, reach, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      if (HexDistance(x, y, hx, hy) > reach || !HasSideUnits(hx, hy, enemy) || !HasSpotter(hx, hy, false)) continue;
      if (TraceLineOfSight(hx, hy, x, y, false).visible) return true;
    }
  }
  return false;
}

bool Spotted::IsSeenBy(int x, int y, int side) {
  if (!grid.IsOnMap(x, y)) return false;
  // A side of -1 stands for the opponent of whoever holds the hex's ground.
  const int viewer = side == -1 ? OtherSide(HexSide(x, y, 0)) : side;
  return EnemySpottedLevel(x, y) == kSpottedLevel || IsVisibleToSide(x, y, viewer);
}

int Spotted::NearestVisibleUnitDistance(int x, int y, int side, int range) const {
  if (!grid.IsOnMap(x, y)) return 0;
  const int reach = std::min(MaximumVisibility(), range);
  int best = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, reach, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      const int distance = HexDistance(x, y, hx, hy);
      // Only a hex nearer than the best so far is worth a line: after a find at 5, a hex at 5 is
      // skipped and one at 3 is tried. A best of 0 means nothing found yet, and it is also the
      // answer when nothing is.
      if (distance > reach || (best != 0 && distance >= best)) continue;
      if (HexSide(hx, hy, 0) != side || !IsHexVisible(hx, hy) || HexStrength(hx, hy, true) == 0) continue;
      if (TraceLineOfSight(x, y, hx, hy, false).visible) best = distance;
    }
  }
  return best;
}
