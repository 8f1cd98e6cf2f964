#pragma once

#include <vector>

#include "kvb/src/rules/MinPath.h"

// A layer of the game object: moving a whole column with one order. The player picks the
// leading units (or their leader) in a hex and an adjacent destination: the leading units
// move, and then, step by step, the units of the same organisation that follow them in the
// same formation move up in the column's direction. In march mode the column marches in
// column of march instead: each step pulls the next element behind into the hex its
// predecessor left. Every move goes through the movement rules (TryMove), so their checks
// and refusals apply; the step costs come from the movers' own profiles.
class Column : public MinPath {
public:
  // The formations a column may march in; None when it cannot be told.
  enum ColumnKind : int {
    kNoColumn = 0,
    kInColumn = 1,
    kInLine = 2,
    kInSkirmish = 3,
    kInBlock = 4,
    kInColumnOfMarch = 5,
    kInOpenOrder = 6,
  };

  // What one further step of a column did.
  struct ColumnStep {
    // The move's refusal, which ends the caller's loop; empty when it moved, when nothing
    // was tried and when a follower hex was refused (it is tried once more later).
    CharString text;
    HexCoor from{-1, -1};  // the hex whose units stepped (or the head hex reported)
    HexCoor to{-1, -1};    // the hex they stepped into
    bool moved = false;
    bool stop = false;  // the caller stops calling
  };

  // The units moved into a hex during one order: at most this many are remembered, and a
  // follower step finding the table full ends the order.
  static constexpr int kMaxMovedRecords = 128;

  Column();
  ~Column() override;

  // Starts a column order: the selected units of (x, y) (1-based positions, the count may
  // be shortened by the movement rules) move into the adjacent destination. Returns the
  // refusal, empty when the first move succeeded: "No leading unit selected" without units
  // outside march mode, "Ambiguous next unit to move by column" when the column's
  // formation cannot be told or a given unit contradicts it. With addLeaders the leaders of
  // the hex within the organisation join the first move.
  CharString TryMoveColumn(int x, int y, int toX, int toY, std::vector<int>& positions, bool marchMode, bool addLeaders,
                           CharString& report, CharString& ladderReport);
  // One further step of the order. movedFromTarget grows by the units a follower step
  // moved out of the first move's destination.
  ColumnStep TryNextColumnStep(int& movedFromTarget, CharString& report, CharString& ladderReport);

  // The formation of the column's units in the hex, else of the side's units around it;
  // kNoColumn when there is none or more than one.
  int ColumnType(int x, int y, int side) const;
  // The unit marches in the formation: an infantry or cavalry unit that is not routed.
  static bool IsColumnType(const MapUnit& unit, int type);

private:
  struct MovedRecord {
    const Item* unit;
    HexCoor hex;
  };

  // The unit's organisation is the leading one or lies below it.
  bool BelongsToColumn(const MapUnit& unit) const;
  // A unit or leader of the column (any, without a leading organisation) in column of
  // march when the nations march so, else in travel formation (as leaders always are).
  bool HasMarchUnit(HexCoor hex) const;
  // A bridge carrying 150 joins the hexes, or the first's side toward the second has a road.
  bool IsRoadLink(HexCoor from, HexCoor to) const;
  // The movement points of the unit's step, priced as the given formation; 0 when it cannot.
  int UnitStepCost(const MapUnit& unit, HexCoor from, HexCoor to, bool columnOfMarch, bool travel);
  // A step the unit can take and pay for from what it has left.
  bool CanPayStep(const MapUnit& unit, int cost) const;

  // The first move's pieces.
  CharString StartOrder(int x, int y, std::vector<int>& positions, bool addLeaders);
  // The leading unit or leader given at the position; false with the refusal in `refusal`.
  bool TakeLeadingUnit(const MapUnit& unit, int count, CharString& refusal);
  bool TakeLeader(const MapUnit& leader, int count, CharString& refusal);
  // A unit whose formation contradicts the column type chosen so far.
  bool ContradictsType(const MapUnit& unit) const;
  // The neighbours holding the side's units of the column in the formation become pending,
  // depth first; at most kMaxMovedRecords hexes from any one hex.
  void FindFollowers(int x, int y, int side, int type);
  bool IsPending(HexCoor hex) const;
  // Every leader of the head hex not selected joins, unless (with the filter) he stands
  // outside a selected unit's organisation or the selection holds Max Counters.
  void AddLeaders(std::vector<int>& positions, bool organizationFilter) const;
  // Cuts the selection after the head hex's first non-leader: the leaders on top and the
  // first unit below them.
  void CutToLeadingLeaders(std::vector<int>& positions) const;
  CharString StartColumnMove(std::vector<int>& positions, CharString& report, CharString& ladderReport);
  // TryMove from the head's hex to the target; the selection keeps what moved.
  CharString MoveSelected(HexCoor from, HexCoor to, std::vector<int>& positions, CharString& report,
                          CharString& ladderReport, bool& moved);
  // Leaders of a line column in the hex take the leading unit's facing.
  void FaceLeaders(HexCoor hex);

  // The moved records.
  bool HasMoved(const MapUnit& unit, HexCoor hex) const;
  // Records the selected units of the hex as moved into `into`, while there is room.
  void RecordMoves(HexCoor hex, const std::vector<int>& positions, HexCoor into);
  bool RecordsHaveRoomFor(std::size_t count) const;

  // The follower step.
  ColumnStep FollowerStep(int& movedFromTarget, CharString& report, CharString& ladderReport);
  std::vector<int> SelectFollowers(HexCoor hex, HexCoor to);
  bool IsWaiting(HexCoor hex) const;

  // The march (ColumnMarch.cpp).
  ColumnStep MarchStep(CharString& report, CharString& ladderReport);
  // The neighbour of the head the next element comes from; false when none.
  bool ChooseMarchHex(HexCoor& chosen, bool& halfFound, bool& taken);
  std::vector<int> PickNextMarchOrgUnits(HexCoor hex) const;
  std::vector<int> PickMarchUnits(HexCoor hex, bool taken);
  bool IsMarchCandidate(const MapUnit& unit) const;
  CharString MoveMarchHex(CharString& report, CharString& ladderReport);

  Item* leadingOrganization_ = nullptr;
  Item* nextMarchOrganization_ = nullptr;
  HexCoor head_;
  HexCoor target_;
  DirectionSet leadingFacing_;
  HexDirection columnDirection_ = HexDirection::None;
  bool marchMode_ = false;
  int columnType_ = kNoColumn;
  std::vector<MovedRecord> moved_;
  LinkedList<HexCoor> passed_;
  LinkedList<HexCoor> pending_;
  LinkedList<HexCoor> waiting_;
};
