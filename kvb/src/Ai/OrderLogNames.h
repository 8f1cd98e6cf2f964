#pragma once

#include "kvb/src/Units/oob/ItemKind.h"

// The order log's name of an organisation's kind: "Army" to "Ship"; a ship in shallow
// water is a "Ship" too, and a kind outside the table is "?".
const char* ItemKindLogName(ItemKind kind);

// The order log's step names of the order queue's decisions.
inline constexpr const char* kOrderLogNeed = "Need";               // an order taken from the queue
inline constexpr const char* kOrderLogScriptForOrganization = "SCR 1";
inline constexpr const char* kOrderLogPlace = "Place";             // a sub-order queued
inline constexpr const char* kOrderLogArrivalDefends = "ADH-D";
inline constexpr const char* kOrderLogArrivalAttacks = "ADH-A";
inline constexpr const char* kOrderLogArrivalKeeps = "ADH-F";
inline constexpr const char* kOrderLogFallBack = "FBack";
inline constexpr const char* kOrderLogScriptForUnit = "SCR 2";
inline constexpr const char* kOrderLogReserve = "Resrv";           // an idle brigade counter-attacks
