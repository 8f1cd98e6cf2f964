/*
 * Decides whether one hex can be seen from another by walking the line between them and comparing
 * what stands in each hex passed with the height of the line there. TraceLineOfSight settles the
 * off-map, adjacent and out-of-range cases, fixes the line's geometry in a SightLine and hands it
 * to TraceLine, which picks a tracer by direction. The tracers ask HexBlocksSight about the hexes
 * in between and gather what they find in one SightLineResult. Tracing itself changes no member;
 * LineOfSight and HasLineOfSight copy the findings into the game afterwards. The spottingSweep
 * flag is read during the trace, so a sweep has to set it beforehand.
 */
#include "kvb/src/rules/Sight.h"

#include <optional>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr int kDaylightVisibility = 80;
constexpr int kNightVisibility = 1;
// A ship's lookout stands this many men high.
constexpr int kShipEyeFactor = 4;

constexpr const char* kRangeRefusal = "Range exceeds maximum visibility";
constexpr const char* kTerrainRefusal = "Line-Of-Sight is blocked by terrain";
constexpr const char* kUnitsRefusal = "Line-Of-Sight is blocked by units";
constexpr const char* kGeneralFailure = "Failure of general LOS algorithm";

}  // namespace

Sight::Sight() = default;

Sight::~Sight() = default;

int Sight::MaximumVisibility() const {
  int visibility = kDaylightVisibility;
  if (IsDawn() || IsDusk()) {
    visibility = GetPdtTable()->time.twilightVisibility;
  } else if (IsNight()) {
    visibility = kNightVisibility;
  }
  const int weatherLimit = GetPdtTable()->WeatherVisibility(weatherPeriod);
  // A weather limit of 0 means no limit, and a limit can only lower the figure: with a limit of 20
  // the daylight 80 becomes 20, while the night's 1 stays 1.
  if (weatherLimit != 0 && weatherLimit < visibility) visibility = weatherLimit;
  return visibility;
}

bool Sight::HasLineOfSight(int fromX, int fromY, int toX, int toY) const {
  const SightLineResult found = TraceLineOfSight(fromX, fromY, toX, toY, false);
  // A clear line leaves no blocking hex, and neither does a refusal here.
  blockingHex = HexCoor();
  // Written after a line without skirmishers too, so a caller that needs the screen must read it
  // before the next line is checked.
  skirmisherScreen = found.skirmisherScreen;
  return found.visible;
}

bool Sight::LineOfSight(int x1, int y1, int x2, int y2, bool report) {
  const SightLineResult found = TraceLineOfSight(x1, y1, x2, y2, report);
  KeepSightLine(found);
  return found.visible;
}

void Sight::KeepSightLine(const SightLineResult& found) {
  blockingHex = found.blockingHex;
  skirmisherScreen = found.skirmisherScreen;
  // An empty refusal is not copied, so losMessage may still hold the text of an earlier check. The
  // returned flag, not the text, tells how this line ended.
  if (found.refusal.Length() > 0) losMessage = found.refusal;
}

Sight::SightLineResult Sight::TraceLineOfSight(int x1, int y1, int x2, int y2, bool report) const {
  SightLineResult found;
  if (!grid.IsOnMap(x1, y1) || !grid.IsOnMap(x2, y2)) return found;
  const int distance = HexDistance(x1, y1, x2, y2);
  // No hex lies in between, so nothing can block. Returning here also means that the tracers work
  // with a length of at least 2.
  if (distance <= 1) {
    found.visible = true;
    return found;
  }
  if (distance > MaximumVisibility()) {
    if (report) found.refusal = kRangeRefusal;
    return found;
  }
  // The target's men add nothing to its height. Seen from men on level ground without structures,
  // the target therefore lies one man's height below the eye, and targetHeight is negative.
  const SightLine line{HexCoor(x1, y1), distance, RelativeHeight(x1, y1, x2, y2), EyeHeight(x1, y1), report};
  found.visible = TraceLine(line, HexCoor(x2, y2), found);
  return found;
}

bool Sight::TraceLine(const SightLine& line, HexCoor target, SightLineResult& found) const {
  const HexCoor from = line.observer;
  // The column case comes first because a vertical line has no finite slope, which TraceGeneral
  // works with.
  if (from.x == target.x) return TraceColumn(line, target.y, found);
  HexDirection first;
  HexDirection second;
  DirectionsToward(from.x, from.y, target.x, target.y, first, second);
  // Two different directions mean that the line runs midway between them and partly along
  // hexsides. Those lines go to TraceRow or TraceSteep, which test both hexes of such a side.
  if (first == second) return TraceGeneral(line, target, first, found);
  const bool horizontal = (first == HexDirection::UpRight && second == HexDirection::DownRight) ||
                          (first == HexDirection::DownLeft && second == HexDirection::UpLeft);
  if (horizontal) return TraceRow(line, target.x, found);
  return TraceSteep(line, target.x, target.y < from.y, found);
}

int Sight::GroundHeight(int x, int y) const { return grid.ElevationLevel(x, y) * grid.properties.heightStep; }

// The order decides when a hex has several structures: a standing wall hides the gate and the
// tower. No structure is not the same as a height of 0, since EyeHeight falls back on the men only
// when nothing is returned.
std::optional<int> Sight::StructureHeight(int x, int y) const {
  if (!IsFortHex(x, y)) return std::nullopt;
  const HeightValues& heights = GetPdtTable()->heights;
  if (IsStandingWall(x, y)) return heights.fortWall;
  if (IsGateStanding(x, y)) return heights.fortGate;
  if (IsStandingTower(x, y)) return heights.fortTower;
  return std::nullopt;
}

int Sight::EyeHeight(int x, int y) const {
  if (const std::optional<int> structure = StructureHeight(x, y)) return GroundHeight(x, y) + *structure;
  const int man = GetPdtTable()->heights.man;
  return GroundHeight(x, y) + (HexHasShip(x, y) ? kShipEyeFactor * man : man);
}

int Sight::RelativeHeight(int ax, int ay, int bx, int by) const {
  return GroundHeight(bx, by) + StructureHeight(bx, by).value_or(0) - EyeHeight(ax, ay);
}

// Multiplies instead of dividing, so the comparison stays exact in whole numbers. With a length of
// 4 and a target 8 below the eye, the line at distance 2 stands at 2 * -8 = -16. A top 3 below the
// eye gives -3 * 4 = -12, which is higher and blocks; a top 4 below gives -16, which is equal and
// does not.
bool Sight::HexBlocksSight(const SightLine& line, int x, int y, SightLineResult& found) const {
  const HeightValues& heights = GetPdtTable()->heights;
  const int lineHeight = HexDistance(line.observer.x, line.observer.y, x, y) * line.targetHeight;
  const int relative = GroundHeight(x, y) + StructureHeight(x, y).value_or(0) - line.observerEye;
  // Above the line: the top at the given height over the hex's ground (and structure).
  const auto above = [&](int height) { return (relative + height) * line.length > lineHeight; };
  if (above(heights.terrain[static_cast<int>(grid.Terrain(x, y))])) return Refuse(line, kTerrainRefusal, x, y, found);
  // A structure's height counts twice here, once through the hex's ground.
  if (IsFortHex(x, y)) {
    if (IsStandingWall(x, y) && above(heights.fortWall)) return Refuse(line, kTerrainRefusal, x, y, found);
    if (IsGateStanding(x, y) && above(heights.fortGate)) return Refuse(line, kTerrainRefusal, x, y, found);
    if (IsStandingTower(x, y) && above(heights.fortTower)) return Refuse(line, kTerrainRefusal, x, y, found);
  }
  // Units come last, so a hex that terrain or a structure already closes is refused for terrain
  // and sets no skirmisher screen.
  if (UnitsBlockSight(x, y, above(heights.man), found)) return Refuse(line, kUnitsRefusal, x, y, found);
  return false;
}

bool Sight::UnitsBlockSight(int x, int y, bool aboveLine, SightLineResult& found) const {
  // Height is tested first, so skirmishers below the line leave no screen.
  if (!aboveLine) return false;
  if (!spottingSweep && !HasUnits(x, y)) return false;
  if (HexGroundCounters(x, y) == 0) return false;
  if (!HexAllSkirmishers(x, y)) return true;
  // Nothing later in the trace takes the screen back, even if a further hex blocks the line.
  found.skirmisherScreen = true;
  return false;
}

// Returns true so that HexBlocksSight can pass it on as its own answer. The blocking hex is
// recorded without a report too; only the text depends on it.
bool Sight::Refuse(const SightLine& line, const char* text, int x, int y, SightLineResult& found) {
  found.blockingHex = HexCoor(x, y);
  if (line.reporting) found.refusal = CharString(text) + HexLocationText(x, y);
  return true;
}

// The blocking hex must be cleared here: a tracer may have tested one hex of a hexside, found it
// blocking and gone on because the other was open.
bool Sight::Visible(SightLineResult& found) {
  found.blockingHex = HexCoor();
  return true;
}

// The partner is tested only when the first hex blocks. If both do, the partner was tested last
// and is the blocking hex that is kept.
bool Sight::SideBlocks(const SightLine& line, int x, int y, int partnerY, SightLineResult& found) const {
  return HexBlocksSight(line, x, y, found) && grid.IsOnMap(x, partnerY) && HexBlocksSight(line, x, partnerY, found);
}

bool Sight::TraceColumn(const SightLine& line, int targetY, SightLineResult& found) const {
  const int step = targetY > line.observer.y ? 1 : -1;
  for (int y = line.observer.y + step; y != targetY; y += step) {
    if (HexBlocksSight(line, line.observer.x, y, found)) return false;
  }
  return Visible(found);
}

bool Sight::TraceRow(const SightLine& line, int targetX, SightLineResult& found) const {
  const int x1 = line.observer.x;
  const int y1 = line.observer.y;
  const int step = targetX > x1 ? 1 : -1;
  for (int x = x1 + step; x != targetX; x += step) {
    // From (2, 5) to (6, 5) the line passes between (3, 5) and (3, 6), through the centre of (4,
    // 5), then between (5, 5) and (5, 6).
    if ((x - x1) % 2 == 0) {
      // Through the hex's centre.
      if (HexBlocksSight(line, x, y1, found)) return false;
      continue;
    }
    // Along the hexside below an odd column's hex, or above an even column's; a side
    // whose other hex lies off the map never blocks.
    const int partnerY = x % 2 != 0 ? y1 + 1 : y1 - 1;
    if (SideBlocks(line, x, y1, partnerY, found)) return false;
  }
  return Visible(found);
}

// From a hex's centre the line follows the side between the next hex of that column, the far one,
// and the near hex of the following column, then reaches that column's centre at `row`. The two
// hexes of a side thus fall in different turns of the loop, and `pending` carries the first answer
// over.
bool Sight::TraceSteep(const SightLine& line, int targetX, bool upward, SightLineResult& found) const {
  const int x1 = line.observer.x;
  const int y1 = line.observer.y;
  const int step = targetX > x1 ? 1 : -1;
  const int toward = upward ? -1 : 1;  // the row step of the far side
  bool pending = false;  // the far-side hex of the previous column blocks
  for (int x = x1;; x += step) {
    const int row = upward ? y1 - DiagonalRowsUp(x1, x) : y1 + DiagonalRowsDown(x1, x);
    const int nearY = row - toward;
    const int farY = row + toward;
    if (x != x1 && pending && grid.IsOnMap(x, nearY) && HexBlocksSight(line, x, nearY, found)) return false;
    if (x != x1 && x != targetX && HexBlocksSight(line, x, row, found)) return false;
    // The break stands after the near test because the last hexside lies just before the target,
    // and before the far test because that hex lies beyond it.
    if (x == targetX) break;
    pending = grid.IsOnMap(x, farY) && HexBlocksSight(line, x, farY, found);
  }
  return Visible(found);
}

bool Sight::TraceGeneral(const SightLine& line, HexCoor target, HexDirection first, SightLineResult& found) const {
  double slope = 0;
  double intercept = 0;
  LineThroughHexCentres(line.observer.x, line.observer.y, target.x, target.y, slope, intercept);
  // Where the line passes exactly through a corner, this order decides.
  const HexDirection candidates[] = {first, first.Clockwise(), first.CounterClockwise()};
  HexCoor current = line.observer;
  while (current != target) {
    // The observer's own hex is exempt, and the loop ends before the target's hex would be tested.
    if (current != line.observer && HexBlocksSight(line, current.x, current.y, found)) return false;
    bool stepped = false;
    for (const HexDirection direction : candidates) {
      if (!LineCrossesHexside(direction, current.x, current.y, slope, intercept)) continue;
      stepped = grid.Neighbor(direction, current.x, current.y, current);
      break;
    }
    // Without a step the loop would go round forever, so the line counts as closed. No hex is to
    // blame, and the blocking hex stays unset.
    if (!stepped) {
      if (line.reporting) found.refusal = kGeneralFailure;
      return false;
    }
  }
  return Visible(found);
}
