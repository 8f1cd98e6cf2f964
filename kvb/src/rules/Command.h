#pragma once

#include "kvb/src/rules/Supply.h"

// A layer of the game object: the chain of command and the removal of disorder. At the
// start of each Movement phase the phasing side's commanding leaders are linked to the
// nearest commanding leader above them and take command checks whose value rises along
// the chain of superiors that passed theirs; leaders and units out of their commander's
// range are marked detached, and disordered units try to recover with their commander's
// value. Between evaluations the leader list answers the command values of units.
class Command : public Supply {
public:
  Command();
  ~Command() override;

  // The phase-0 step: the evaluation, then the undisorder step, whose report line is
  // appended to the report and returned; the hexes where units recovered are appended.
  CharString CommandPhase(CharString& report, LinkedList<HexCoor>& changedHexes);
  // The same evaluation when a scenario opens, its report and hexes thrown away.
  void RecomputeCommand();

  // The command range in hexes of the organisation the leader commands: 0 unless he
  // commands it or the range is forced.
  int CommandRange(const MapUnit& leader, bool forced) const;
  // The command distance of the organisation's level and nation; 0 for none or for an
  // item that is no organisation.
  int OrgCommandRange(const Item* organization) const;
  // The command value a unit at (x, y) draws from its commander in range, clearing or
  // setting its detached flag as it finds one or not.
  int UnitCommandValue(MapUnit& unit, int x, int y);
  // The command value plus 1 by day.
  int UnitUndisorderValue(MapUnit& unit, int x, int y);
  // A higher leader within reach keeps the unit in command (with no value of its own):
  // its detached flag is cleared and the leader's hex re-takes its objective.
  bool HasNearbyHigherLeader(MapUnit& unit, int x, int y);

  // The pieces of the evaluation.
  // Lists the phasing side's commanders, clearing every leader's disorder; each hex with a
  // leader of the side goes to leaderHexes once, for the check sets its leaders anew.
  void BuildLeaderList(LinkedList<HexCoor>& leaderHexes);
  void LinkLeaders();
  // Checks the leaders whose superior is the organisation, each with the bonus when
  // within its range of the hex, then their subordinates.
  void CommandChain(const Item* superior, int bonus, HexCoor superiorHex);
  // The bonus the leader passes on: the given one (none for an isolated leader) plus 1
  // when the check passes, else 0. His command value, his command rating (1 for a
  // replacement, 1 less at night) plus the bonus, at most 6, is kept in his strength
  // field, where his subordinates' values and the hex panel read it.
  int LeaderCommandCheck(MapUnit& leader, HexCoor superiorHex, int bonus, int ordinal);
  CharString UndisorderPhase(CharString& report, LinkedList<HexCoor>& changedHexes);
  // True when a unit of the hex recovered.
  bool UndisorderHex(int x, int y, int& recovered, int& checked);

private:
  // One commanding leader of the evaluation. The leader is kept by item and hex, never by
  // its node, which a move or an elimination frees.
  struct CommandLink {
    Item* leader = nullptr;
    HexCoor hex;
    Item* organization = nullptr;  // the one the leader commands
    const Item* superior = nullptr;
  };
  // The link's leader where he stands now, following him when he has moved; null once he
  // has left the map.
  UnitNode* FindLeader(CommandLink& link) const;

  LinkedList<CommandLink> links_;
};
