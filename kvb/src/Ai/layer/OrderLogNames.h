#pragma once

#include "kvb/src/Units/oob/ItemKind.h"

// The order log's name of an organisation's kind: "Army" to "Ship"; a ship in shallow
// water is a "Ship" too, and a kind outside the table is "?".
const char* ItemKindLogName(ItemKind kind);

// The order log's codes of a sub-order left out when an order is spread over its
// organisation's sub-organisations.
inline constexpr const char* kOrderLogSkipScriptedIdle = "SKIP1";  // no order, but a script value
inline constexpr const char* kOrderLogSkipNoStrength = "SKIP2";    // no men on the map
inline constexpr const char* kOrderLogSkipImmobile = "SKIP3";      // no unit can move
inline constexpr const char* kOrderLogSkipShips = "SKIP4";         // ships, in the siege title
inline constexpr const char* kOrderLogSkipWeakDivision = "SKIP5";  // a division too weak in fire to attack

// The order log's step names of the order queue's decisions.
inline constexpr const char* kOrderLogNeed = "Need";  // an order taken from the queue
inline constexpr const char* kOrderLogScriptForOrganization = "SCR 1";
inline constexpr const char* kOrderLogPlace = "Place";  // a sub-order queued
inline constexpr const char* kOrderLogArrivalDefends = "ADH-D";
inline constexpr const char* kOrderLogArrivalAttacks = "ADH-A";
inline constexpr const char* kOrderLogArrivalKeeps = "ADH-F";
inline constexpr const char* kOrderLogFallBack = "FBack";
inline constexpr const char* kOrderLogScriptForUnit = "SCR 2";
inline constexpr const char* kOrderLogReserve = "Resrv";  // an idle brigade counter-attacks
