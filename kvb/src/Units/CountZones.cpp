/*
 * Decides whether a hex lies in an enemy zone of control by scanning its neighbours for enemy
 * units that face it, past hexsides and forts that block the reach. While a ZocMemo lives, each
 * answer is kept per hex and later questions read it back. A kept answer is not worked out again,
 * so units, facings and forts must not change during a memo.
 */
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/Item.h"

bool Count::ExertsZocToward(const MapUnit& unit, HexDirection direction) {
  if (!unit.item || unit.item->Kind() != ItemKind::Unit) return false;
  if (unit.Has(kSkirmish) || unit.Has(kUncrewed) || unit.Has(kRouted)) return false;
  if (unit.item->IsGun() && unit.InTravelFormation()) return false;
  // A block reaches all round, so its facing is not asked.
  if (unit.Has(kBlock)) return true;
  return unit.FacingDirection().IsSameOrNextClockwise(direction);
}

bool Count::IsInEnemyZoc(int x, int y, int side) const { return ReachesWithEnemyZoc(x, y, side, ZocReach::AllUnits); }

bool Count::IsInEnemyZocKnown(int x, int y, int side) const {
  return ReachesWithEnemyZoc(x, y, side, ZocReach::KnownUnits);
}

bool Count::ReachesWithEnemyZoc(int x, int y, int side, ZocReach reach) const {
  const int enemy = OtherSide(side == -1 ? turnState.side : side);
  // Sides other than 0 and 1 and hexes outside the table have no place in the memo and are scanned
  // directly.
  if (!zocMemoOn_ || enemy < 0 || enemy > 1 || !zocAnswers_.Contains(x, y)) return ScanEnemyZoc(x, y, enemy, reach);
  // Each hex keeps four answers of two bits in one byte, by enemy side and reach. For enemy 1 with
  // KnownUnits the answer starts at bit 6: 64 means reached, 128 means already asked.
  const int answer = 2 * (2 * enemy + (reach == ZocReach::KnownUnits ? 1 : 0));
  const auto known = static_cast<std::uint8_t>(2u << answer);
  const auto reaches = static_cast<std::uint8_t>(1u << answer);
  std::uint8_t& kept = zocAnswers_[x][y];
  // The known bit is set for a no as well, so a hex out of reach is not scanned twice.
  if ((kept & known) == 0) kept |= known | (ScanEnemyZoc(x, y, enemy, reach) ? reaches : 0);
  return (kept & reaches) != 0;
}

bool Count::ScanEnemyZoc(int x, int y, int enemy, ZocReach reach) const {
  const MapCell& cell = grid.Cell(x, y);
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor n;
    if (!grid.Neighbor(d, x, y, n) || HexSide(n.x, n.y, 0) != enemy) continue;
    if (cell.Features(HexsideFeature::High).Contains(d) || cell.Features(HexsideFeature::Gate).Contains(d)) continue;
    if (reach == ZocReach::KnownUnits && !HasUnits(n.x, n.y) && EnemySpottedLevel(n.x, n.y) != 2) continue;
    if (FortBlocksZoc(x, y, n.x, n.y)) {
      // Defenders on a gate's wall are within reach of the fort next to them.
      const bool wallOfGate = reach == ZocReach::AllUnits && HexAllOnWall(x, y) && IsFortGate(x, y) &&
                              IsStandingFortHex(n.x, n.y);
      if (!wallOfGate) continue;
    }
    // The step d leads out to the neighbour, so its units must reach back along the opposite
    // direction.
    if (HexExertsZocToward(n.x, n.y, d.Opposite())) return true;
  }
  return false;
}

bool Count::HexExertsZocToward(int x, int y, HexDirection direction) const {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (ExertsZocToward(unit, direction)) return true;
  }
  return false;
}

bool Count::FortBlocksZoc(int x, int y, int neighborX, int neighborY) const {
  // A fort on either side blocks the reach, except between two standing wall or tower hexes.
  const bool noStandingFort = !IsStandingFortHex(x, y) && !IsStandingFortHex(neighborX, neighborY);
  const bool wallToWall = IsStandingWallOrTower(x, y) && IsStandingWallOrTower(neighborX, neighborY);
  return !noStandingFort && !wallToWall;
}

// Only the outermost memo switches the table on and off; a nested one does nothing, so its end
// does not cut short the memo around it.
Count::ZocMemo::ZocMemo(const Count& count) : count_(count), outer_(!count.zocMemoOn_) {
  if (!outer_) return;
  count_.zocAnswers_.Fit(count_.grid.Width(), count_.grid.Height());
  count_.zocMemoOn_ = true;
}

Count::ZocMemo::~ZocMemo() {
  if (outer_) count_.zocMemoOn_ = false;
}
