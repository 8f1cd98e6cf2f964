#pragma once

// The tags that begin the section lines of scenario and battle files.
enum SectionTag {
  kUnitTag = 1,
  kReinforcementTag = 2,
  kWithdrawnUnitTag = 3,
  kReleaseTag = 4,
  kArrivedGroupTag = 5,
  kMeleeMarkTag = 6,
  kObjectiveTag = 7,
  kSpottedTag = 8,
  kHexLossesTag = 9,
  kBreastworksTag = 10,
  kBridgeTag = 11,
  kExitedUnitTag = 12,
  kEliminatedUnitTag = 13,
  kHexFlagsTag = 14,
  kSupplySourceTag = 15,
  kKeptUnitTag = 16,
  kWithdrawalTag = 17,
  kWallATag = 18,
  kWallBTag = 19,
  kGateTag = 20,
  kTowerATag = 21,
  kTowerBTag = 22,
  kStakesTag = 23,
  kLadderTag = 24,
};
