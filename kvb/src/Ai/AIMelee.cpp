/*
 * Answers each melee request with empty text or false, leaving the target hex as the caller passed
 * it.
 */
#include "kvb/src/Ai/AIMelee.h"

AIMelee::AIMelee() = default;

AIMelee::~AIMelee() = default;

CharString AIMelee::ChooseMelee(HexCoor& /*target*/) { return CharString(); }

CharString AIMelee::ExecuteMelee(HexCoor& /*target*/) { return CharString(); }

void AIMelee::RefreshSummariesAround(int /*x*/, int /*y*/) {}

bool AIMelee::TryMeleeFromScanHex(const Item* /*organization*/, bool /*meleePhaseCheck*/) { return false; }
