#pragma once

#include <optional>

#include "kvb/src/rules/Retreat.h"

// A layer of the game object: line of sight between hexes. It answers how far anything
// can be seen now, whether hex 2 can be seen from hex 1 and, when it cannot, which hex
// closed the line and in which words.
//
// Heights are whole numbers in the map's height units: a hex's ground is its elevation
// level times the grid's height step; terrain, men and fort structures add the parameter
// table's heights. A comparison that is equal does not block.
class Sight : public Retreat {
public:
  Sight();
  ~Sight() override;

  // The hexes anything can be seen at this moment: the twilight visibility at dawn and
  // dusk, 1 at night, 80 by day, lowered by the weather's limit when it has one.
  int MaximumVisibility() const;

  // What tracing one line found.
  struct SightLineResult {
    bool visible = false;
    // The hex that closed the line; (-1, -1) when none did, as after a range refusal.
    HexCoor blockingHex;
    // The line passed over skirmishers that would otherwise have blocked it.
    bool skirmisherScreen = false;
    // With a report, the last refusal text the trace wrote; empty when it wrote none.
    CharString refusal;
  };
  // Hex (x2, y2) can be seen from hex (x1, y1). The same and adjacent hexes always are; a
  // hex off the map never is. The game is left as it was.
  SightLineResult TraceLineOfSight(int x1, int y1, int x2, int y2, bool report) const;
  // TraceLineOfSight, kept in the game: a refusal leaves the hex that closed the line in
  // blockingHex and, with `report`, its text in losMessage; the screen in skirmisherScreen.
  bool LineOfSight(int x1, int y1, int x2, int y2, bool report);
  // Keeps a traced line in the game as LineOfSight does.
  void KeepSightLine(const SightLineResult& found);
  // LineOfSight without report that leaves no blocking hex, so no mark of an earlier check
  // outlives it; a fire's value reads the skirmisher screen of its line. The game's other
  // state is left as it was.
  bool HasLineOfSight(int fromX, int fromY, int toX, int toY) const override;
  // The ground of hex b, with its structure, less the eye of hex a; both on the map.
  int RelativeHeight(int ax, int ay, int bx, int by) const;

  // The refusal text of the last check run with a report; only ever assigned.
  CharString losMessage;
  // Set by the spotting sweeps while they run: every unit on the ground then blocks,
  // whatever the HasUnits hook answers.
  bool spottingSweep = false;
  // The last line passed over skirmishers that would otherwise have blocked it; the
  // read-only check HasLineOfSight sets it too.
  mutable bool skirmisherScreen = false;
  // The hex that blocked the last check; (-1, -1) when none, as after HasLineOfSight.
  mutable HexCoor blockingHex;

private:
  // The line being traced: its observer and its length D in hexes, the target's height H
  // relative to the observer's eye, and that eye. A hex at distance d from the observer
  // blocks when its top, relative to the eye, times D lies above d * H. With `reporting`,
  // a refusal writes its text.
  struct SightLine {
    HexCoor observer;
    int length = 0;
    int targetHeight = 0;
    int observerEye = 0;
    bool reporting = false;
  };

  int GroundHeight(int x, int y) const;
  // The height of the first of a standing wall, an open gate and a standing tower of the
  // hex; none without one.
  std::optional<int> StructureHeight(int x, int y) const;
  // The ground with the structure, else with the men's height (four times on a ship).
  int EyeHeight(int x, int y) const;
  // The hex closes the line: it sets the blocking hex and, when reporting, the text.
  bool HexBlocksSight(const SightLine& line, int x, int y, SightLineResult& found) const;
  // Units on the ground of an occupied hex rise above the line; skirmishers alone only
  // screen it.
  bool UnitsBlockSight(int x, int y, bool aboveLine, SightLineResult& found) const;
  static bool Refuse(const SightLine& line, const char* text, int x, int y, SightLineResult& found);

  // The tracers. Each tests the hexes strictly between observer and target; where the
  // line runs along a hexside, both hexes of that side must block. The trace's findings
  // go into `found`.
  bool TraceLine(const SightLine& line, HexCoor target, SightLineResult& found) const;
  bool TraceColumn(const SightLine& line, int targetY, SightLineResult& found) const;
  bool TraceRow(const SightLine& line, int targetX, SightLineResult& found) const;
  bool TraceSteep(const SightLine& line, int targetX, bool upward, SightLineResult& found) const;
  bool TraceGeneral(const SightLine& line, HexCoor target, HexDirection first, SightLineResult& found) const;
  // Hex (x, y) blocks and so does its partner (x, partnerY), tested only on the map.
  bool SideBlocks(const SightLine& line, int x, int y, int partnerY, SightLineResult& found) const;
  static bool Visible(SightLineResult& found);
};
