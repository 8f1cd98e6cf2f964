// The computer's sweeps of the fire phases over its orders' areas, and the interface's
// automatic fire.
#include <climits>

#include "kvb/src/Ai/combat/AIFire.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

bool IsUnitOrShip(const MapUnit& unit) {
  const ItemKind kind = KindOf(unit);
  return kind == ItemKind::Unit || kind == ItemKind::Ship;
}

}  // namespace

CharString AIFire::ChooseFire(HexCoor& firing, HexCoor& target, int& position, bool gunsOnly) {
  if (turnState.phase == kDefensiveFirePhase) return ChooseDefensiveFire(firing, target, position);
  return ChooseOffensiveFire(firing, target, position, gunsOnly);
}

// An exhausted sweep leaves currentOrder null here, so a further call returns empty text at once
// until an order is set again.
CharString AIFire::ChooseDefensiveFire(HexCoor& firing, HexCoor& target, int& position) {
  return SweepOrders(firing, target, position, [this](const AiOrder& order) { return TryDefensiveFireFromScanHex(order); });
}

CharString AIFire::ChooseOffensiveFire(HexCoor& firing, HexCoor& target, int& position, bool gunsOnly) {
  CharString text = SweepOrders(firing, target, position, [this, gunsOnly](const AiOrder& order) {
    return TryOffensiveFireFromScanHex(order, gunsOnly);
  });
  if (text.Length() != 0) return text;
  // The next sweep starts again from the first order.
  const AiOrderLists::OrderList* orders = orderLists.SideList(turnState.side);
  // A side without an order list leaves currentOrder null, which the next sweep takes as nothing
  // to do.
  currentOrder = orders ? orders->Head() : nullptr;
  StartAreaScan();
  return text;
}

// currentOrder and scanHex keep the place between calls, so each call resumes where the last fire
// was found. A test that returns true must have filled in firingHex, fireTarget, firingPosition
// and fireText.
template <class HexTest>
CharString AIFire::SweepOrders(HexCoor& firing, HexCoor& target, int& position, HexTest test) {
  while (currentOrder != nullptr) {
    while (scanHex.IsSet()) {
      if (test(currentOrder->value)) {
        firing = firingHex;
        target = fireTarget;
        position = firingPosition;
        TurnToFaceTarget(&firingPosition, 1, firingHex.x, firingHex.y, fireTarget.x, fireTarget.y);
        RecordFire();
        // The sweep stays on the hex: its other units may fire next.
        return fireText;
      }
      const HexCoor tried = scanHex;
      NextAreaHex();
      // A sweep that cannot move on ends, rather than trying the hex for ever.
      if (scanHex == tried) scanHex = HexCoor();
    }
    currentOrder = currentOrder->next;
    StartAreaScan();
  }
  return CharString();
}

// A unit with a captor qualifies even when the order does not cover it.
bool AIFire::QualifiesAtScanHex(const AiOrder& order, const UnitNode* node) const {
  const MapUnit& unit = node->value;
  return (IsUnitOrShip(unit) && order.Covers(unit)) || CaptorNation(scanHex.x, scanHex.y, node) != -1;
}

bool AIFire::TryDefensiveFireFromScanHex(const AiOrder& order) {
  if (!IsScanHexOfPhasingSide()) return false;
  // The position counts from 1 over the whole stack, skipped units included, because
  // CanFireFromScanHex passes it on to CanFire. If only the third unit qualifies and fires, it is
  // 3.
  firingPosition = 0;
  for (const UnitNode* node = unitStacks.At(scanHex.x, scanHex.y).Head(); node; node = node->next) {
    ++firingPosition;
    if (!QualifiesAtScanHex(order, node)) continue;
    const MapUnit& unit = node->value;
    if (CanUnitFire(unit, scanHex.x, scanHex.y, false) && TryUnitFire(unit, order.destination)) return true;
  }
  return false;
}

bool AIFire::TryOffensiveFireFromScanHex(const AiOrder& order, bool gunsOnly) {
  if (!IsScanHexOfPhasingSide()) return false;
  // Guns and ships without a scripted order of their own.
  const auto unscriptedGun = [this](const MapUnit& unit) {
    AiOrder own;
    // A gun or ship for which no order is found counts as unscripted, and own is then not read.
    return (IsGun(unit) || unit.IsShip()) && (!OrderOfUnit(unit, own) || own.scriptValue == 0);
  };
  firingPosition = 0;
  for (const UnitNode* node = unitStacks.At(scanHex.x, scanHex.y).Head(); node; node = node->next) {
    ++firingPosition;
    const MapUnit& unit = node->value;
    // gunsOnly narrows only the units the order covers; one with a captor passes the next test
    // either way.
    const bool ours = IsUnitOrShip(unit) && order.Covers(unit) && (!gunsOnly || unscriptedGun(unit));
    if (!ours && CaptorNation(scanHex.x, scanHex.y, node) == -1) continue;
    // Units that can melee from the hex melee rather than fire. The hex is asked again
    // before each such unit's fire: a refusal roll may answer differently each time.
    if (ours && !unit.Has(kSkirmish) && !unit.Has(kCharging)) {
      // The melee is defined only as a question and cleared again. A yes ends the whole hex's
      // fire, units further down the stack included, and the sweep moves on.
      if (TryMeleeFromScanHex(order, false)) {
        ClearMelee();
        return false;
      }
    }
    if (CanUnitFire(unit, scanHex.x, scanHex.y, false) && TryUnitFire(unit, order.destination)) return true;
  }
  return false;
}

// Picks the nearest friendly unit that can still fire at the target. Unlike SweepOrders it neither
// turns the unit nor records the fire.
CharString AIFire::AutoFire(HexCoor& firing, int& position, int targetX, int targetY) {
  firing = HexCoor();
  position = 0;
  if (!grid.IsOnMap(targetX, targetY)) return CharString();
  const bool named = !IsAutomaticWithFow(turnState.side);
  RandomTieBreaker ties(FireDecisionSeed());
  CharString name;
  int nearest = INT_MAX;
  ForEachHex([&](int x, int y) {
    if (!HasFriendlyUnits(x, y)) return;
    int p = 0;
    for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
      ++p;
      if (node->value.Has(kFired) || !CanFire(x, y, targetX, targetY, &p, 1, false)) continue;
      const int distance = HexDistance(x, y, targetX, targetY);
      // With distances 4, 3 and 3 in scan order, the 4 is taken, the first 3 replaces it, and the
      // second 3 replaces that only if TakeTie agrees.
      if (distance < nearest) {
        nearest = distance;
        ties.NewBest();
      } else if (distance > nearest || !ties.TakeTie()) {
        continue;
      }
      firing = HexCoor(x, y);
      position = p;
      if (named) name = node->value.DisplayName();
    }
  });
  // The CanFire calls above were trials, so no blocking hex of theirs may stay behind.
  blockingHex = HexCoor();
  if (!firing.IsSet()) return CharString();
  return "Auto-fire from " + name + HexLocationText(firing.x, firing.y) + "\n";
}
