#pragma once

// Values shared by the order-of-battle items and everything that asks them.

// What an item is. Organisations are numbered by level, highest first, so an item
// may stand inside an organisation only when its kind is greater than the level.
enum ItemKind : int {
  kItemArmy = 0,
  kItemWing = 1,
  kItemCorps = 2,
  kItemDivision = 3,
  kItemBrigade = 4,
  kItemLeader = 5,
  kItemUnit = 6,
  kItemSupply = 7,
  kItemShip = 8,
  kItemShallowShip = 9,
};

constexpr int kLowestOrganizationLevel = kItemBrigade;

// The arm of a combat unit; every other item answers kArmNone.
enum UnitArm : int {
  kArmNone = -1,
  kArmInfantry = 0,
  kArmArtillery = 1,
  kArmCavalry = 2,
  kArmHorseArtillery = 3,  // shown and counted as artillery; named "Horse" or "Light"
};

// Bits of an item's ability mask.
enum ItemAbility : unsigned {
  kAbilityCanBlock = 1,
  kAbilityNoLine = 2,
  kAbilityAssaultPenalty = 4,
  kAbilityFireAndMove = 16,
  kAbilityNoFireAtEmptyHex = 32,
  kAbilityNoFireAtOccupiedHex = 64,
  kAbilityAllRoundFire = 128,
};

// The order of battle keeps one supply item and one "seen" flag per nation slot.
constexpr int kOrderOfBattleNations = 20;
