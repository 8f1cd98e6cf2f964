#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/UnitState.h"

class Item;
class ItemLookup;

// The largest size of a unit's fatigue, movement used and weapon ready value that a file
// may give: far above what play reaches (the parameters stop at 1000000 too), and far
// enough inside an int that the rules' sums of them cannot overflow.
inline constexpr int kMaxUnitCounter = 1000000;

// The state of one unit, leader, supply wagon or ship on the map: its order-of-battle
// item and what changes in play. It holds no hex position: each hex keeps its units in
// a stack, and a unit is addressed by its 1-based position there.
struct MapUnit {
  MapUnit() = default;
  // A unit of the item at full strength, facing Up; wagons, leaders and cavalry start
  // in travel formation.
  explicit MapUnit(Item* item);

  Item* item = nullptr;  // not owned
  DirectionSet facing{HexDirection::Up.Value()};
  DirectionSet place{HexDirection::Up.Value()};  // the hexside position the unit takes in its hex
  int strength = 0;
  int fatigue = 0;
  int movementUsed = 0;
  int weaponReady = 0;  // 0 ready; else the percent chance that setting up completes
  std::uint32_t state = 0;   // UnitState bits
  std::uint32_t state2 = 0;  // UnitState2 bits
  HexDirection miningDirection = HexDirection::None;  // the hexside being mined or fortified
  int load = 0;  // the current load's index

  bool Has(UnitState bit) const { return (state & bit) != 0; }
  bool Has(UnitState2 bit) const { return (state2 & bit) != 0; }
  void Set(UnitState bit) { state |= bit; }
  void Set(UnitState2 bit) { state2 |= bit; }
  void Clear(UnitState bit) { state &= ~static_cast<std::uint32_t>(bit); }
  void Clear(UnitState2 bit) { state2 &= ~static_cast<std::uint32_t>(bit); }

  // Formation and facing changes; each changes only the bits it names.
  void AboutFace();
  void TurnClockwise();
  void TurnCounterClockwise();
  // Disordered; newly marks a unit that was not disordered before.
  void SetDisordered(bool newly);
  void ToggleBlock();
  void ToggleColumnOfMarch();
  void LeaveColumnOfMarch();
  void ToggleTravel();
  void ToggleOpenOrder();
  // An engineer starts mining toward the direction, or stops.
  void ToggleMining(HexDirection direction);
  // A ladder carrier puts its ladder up and climbs it.
  void ClimbLadder();

  // The one direction the unit faces.
  HexDirection FacingDirection() const { return HexDirection(facing.Bits()); }
  bool IsLeader() const;
  bool IsSupply() const;
  // In column, mounted or limbered, or in column of march.
  bool InTravelFormation() const { return Has(kTravel) || Has(kColumnOfMarch); }
  // Infantry out of travel formation, skirmish order, rout and column of march.
  bool IsFormedInfantry() const;
  bool HasRatingBonus() const;
  bool IsShip() const;
  // A leader in command: its item commands its organisation, or it stands in for one.
  bool IsCommander() const;
  // The organisation the unit belongs to, or the leader commands.
  Item* Organization() const;
  // A commanding leader's command organisation is an ancestor of the item.
  bool CommandsAncestorOf(const Item* other) const;
  // A commanding leader commands the nearest led organisation above the item.
  bool Commands(const Item* other) const;
  bool CommandsOrganization(const Item* organization) const;
  int Rating() const;
  // "None" without item; a replacement leader's stand-in name; otherwise the item's name.
  CharString DisplayName() const;

  // One line: item path, facing, place, strength, fatigue, movement used, weapon ready,
  // state without the attack commitment, state 2 and mining direction. The load is not written.
  void Write(std::ostream& out, const ItemLookup& items) const;

  // Reads the line form of a file version. A path that names no item, or an
  // organisation, fails with the reason appended to the error text, and so does a
  // fatigue, movement used or weapon ready value outside kMaxUnitCounter either side of
  // 0. Strengths are brought within the item's. True when nothing failed.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);
  // The same, for remote play: the reason is not kept.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion);
  // The same for a record that may name no item (kNoItemPath), as an order without a leader
  // writes: its fields are read and the unit becomes blank.
  bool ReadOrBlank(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);

private:
  // The organisation a commanding leader commands.
  const Item* CommandOrganization() const;
  // The rest of a record after its item path.
  bool ReadNamed(std::istream& in, const std::string& path, const ItemLookup& items, int fileVersion,
                 std::string& error);
  // The fields after the item path, as the file version holds them.
  void ReadFields(std::istream& in, int fileVersion);
};
