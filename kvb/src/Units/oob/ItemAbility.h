#pragma once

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
