/*
 * Turns a facing by hexsides: from Up, left gives Up Left and right gives Down Right.
 */
#include "kvb/kvb/dialogs/FlankChoice.h"

namespace {

constexpr int kLeftFlankSteps = -1;
constexpr int kRightFlankSteps = 2;

}  // namespace

HexDirection FlankDirection(HexDirection facing, Flank flank) {
  return facing.Rotate(flank == Flank::Left ? kLeftFlankSteps : kRightFlankSteps);
}
