#pragma once

#include "kvb/src/rules/Unknown.h"

struct WithdrawnUnit;

// Why a leader left the map, as WithdrawUnit books it.
inline constexpr int kLeaderKilled = 0;
inline constexpr int kLeaderWounded = 1;
inline constexpr int kLeaderCaptured = 2;

// A layer of the game object: units and leaders that leave the map through combat, and
// the successors of lost commanders. Lost leaders go to the withdrawn units; at the start
// of each Movement phase the phasing side's open posts are filled, by promoting a leader
// of the organisation, the best brigade commander below it, or a replacement leader.
class Replace : public Unknown {
public:
  Replace();
  ~Replace() override;

  // Books the unit as withdrawn from (x, y) for the reason; not yet replaced.
  void WithdrawUnit(const MapUnit& unit, int x, int y, int reason);
  // Every combat unit of the hex is lost with its whole strength and recorded as
  // eliminated, every leader withdrawn as killed; the stack ends empty.
  void EliminateHex(int x, int y);
  // The same for the selected combat units; selected leaders and others just leave.
  void EliminateUnits(int x, int y, const int* positions, int count);

  // Fills the posts of the side's lost commanders (-1: the phasing side) from the
  // withdrawn units, each at most once; appends the report and returns it.
  CharString ReplaceLeaders(CharString& report, LinkedList<HexCoor>& changedHexes, int side);
  // The same for the leaders of a list of withdrawn units, commanders or not.
  CharString ReplaceWithdrawnLeaders(CharString& report, LinkedList<HexCoor>& changedHexes,
                                     LinkedList<WithdrawnUnit>& withdrawn);
  // The successor of the lost leader, last seen at the hex: the report's lines, empty
  // when the post stays open. The successor's hex is appended to the changed hexes.
  CharString ReplaceLeader(const MapUnit& lost, HexCoor lastHex, LinkedList<HexCoor>& changedHexes);

private:
  // A successor found on the map and the hex it stands in.
  struct Successor {
    UnitNode* leader = nullptr;
    HexCoor hex;
  };

  // Replaces each record not yet replaced that the test accepts; the report's body.
  template <class Accept>
  CharString ReplaceRecords(LinkedList<WithdrawnUnit>& records, LinkedList<HexCoor>& changedHexes, Accept accept);
  // A brigade, or an organisation none of whose children is an organisation.
  static bool HasNoSubOrganizations(const Item* organization);
  // The first leader of the side, column by column, whose item belongs to the
  // organisation and is not the lost one's, and who can take its command.
  CharString FindSameOrgLeader(const MapUnit& lost, const Item* organization, int side,
                               LinkedList<HexCoor>& changedHexes);
  // A new leader of the lost one's item, at the head of the stack nearest to his last hex
  // that holds a unit of the organisation on the side's ground, outside fort gates.
  CharString CreateReplacementLeader(const MapUnit& lost, const Item* organization, int side, HexCoor lastHex,
                                     LinkedList<HexCoor>& changedHexes);
  // A leader of the organisation, else the strongest brigade commander below it.
  CharString PromoteFromBelow(const MapUnit& lost, const Item* organization, int side, HexCoor lastHex,
                              LinkedList<HexCoor>& changedHexes);
  // Gives the leader the command of the organisation: the promoted flag lifts a
  // commander's command to his organisation's parent, so a leader who commands the
  // organisation by his own item keeps it without the flag. False, changing nothing,
  // when the leader cannot take the command.
  static bool PromoteTo(MapUnit& leader, const Item* organization);
  // Calls the visit for every leader of the side in the hexes holding its units, column
  // by column and in stack order, until the visit answers true.
  template <class Visit>
  void ForEachLeaderOfSide(int side, Visit visit);
  static CharString ReplacementLine(const CharString& lost, const CharString& successor, HexCoor hex);
};
