#pragma once

#include <cstdint>

// The two words of state bits of a unit on the map. Battle files store the words as
// unsigned decimals, so the values are fixed. This is the one set of names for the bits:
// where rules speak of "the engaged bit", "the disorder-check mark", "the release mark",
// "the fixed flag", "captured", "the embarked mark", "enfiladed", "hit by opportunity fire" or
// "may fire outside the fire phases" they mean the bits marked so below.

// The first word of a unit's state bits.
enum UnitState : std::uint32_t {
  kRouted = 0x1,
  kFired = 0x2,
  kLowAmmo = 0x4,
  kCharged = 0x8,
  kMoraleMarkA = 0x10,  // the disorder-check mark; also marks a unit hit by opportunity fire
  kMoraleMarkB = 0x20,
  kMoraleMarkC = 0x40,
  kCommittedToAttack = 0x80,  // never written to files
  kUncrewed = 0x100,  // a gun without crew: captured in a hex the other side holds
  kFixed = 0x200,  // the fixed flag: held in place until released
  kReplacementLeader = 0x400,
  kCommandsAbove = 0x800,
  kDisordered = 0x1000,
  kDetached = 0x2000,
  kIsolated = 0x4000,
  kLossMark = 0x8000,  // the engaged bit
  kFiredUpon = 0x10000,  // enfiladed: fired on from its flank; a morale penalty until the rout checks
  kBlock = 0x20000,
  kTravel = 0x40000,  // column, mounted or limbered
  kRecoveryMark = 0x80000,
  kNoAmmo = 0x100000,
  kBreastworks = 0x200000,
  kExtendedLine = 0x400000,
  kSkirmish = 0x800000,
  kCharging = 0x1000000,
  kSquadron = 0x2000000,
  kAiMark = 0x4000000,
  kDetachmentMark = 0x8000000,
  kAwaitingRelease = 0x10000000,  // the release mark
  kOpportunityFired = 0x20000000,
  kRepairing = 0x40000000,
  kEmbarked = 0x80000000,  // the embarked mark: crosses water as a boat
};

// The second word of a unit's state bits.
enum UnitState2 : std::uint32_t {
  kHasLadder = 0x1,
  kMining = 0x2,
  kInTower = 0x4,
  kOccupied = 0x8,
  kOnWall = 0x10,
  kStayOnGround = 0x20,
  kStakesPlaced = 0x40,
  kHasStakes = 0x80,
  kOpenOrder = 0x100,
  kRetreated = 0x400,  // pushed back by the enemy; such a unit may fire outside the fire phases
  kMoving = 0x800,
  kColumnOfMarch = 0x1000,
  kMarchLeader = 0x2000,
  kNewlyDisordered = 0x4000,
  kMarchChild = 0x8000,
  kOnLadder = 0x10000,
  kMoved = 0x20000,
};
