#pragma once

#include <memory>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "tests/support/GameBuilder.h"

// The melee tests' small map: the defenders stand at kDefence; attackers below it face Up,
// attackers above it face Down.
namespace meleemap {
inline constexpr HexCoor kDefence{5, 5};
inline constexpr HexCoor kBelow{5, 6};
inline constexpr HexCoor kAbove{5, 4};
inline constexpr HexCoor kFar{5, 8};
// A third company, of the Holt Reach (side 0): heavy lancers and a battering ram.
inline constexpr const char* kHoltLancers = "3.1";  // heavy cavalry, 300 men, lance
inline constexpr const char* kHoltRam = "3.2";      // a siege engine
inline constexpr int kFerrowen = 0;
inline constexpr int kHoltReach = 1;
// Attackers above the defence face it.
inline const UnitSetup kFacingDown{.facing = HexDirection::Down};
}  // namespace meleemap

// Sets the expected losses at the middle of a range whose ends are both `perMille` of the
// other side's strength, so that a test picks the predicted level.
void FlatLosses(PdtTable& table, double attackerPerMille, double defenderPerMille);

// The melee map with movement costs for every mover class; a test places its units with
// the builder, then builds the game.
class MeleeGame {
public:
  MeleeGame();

  void Build();
  // Begins a melee against kDefence and adds the selected units of the hex; the first refusal.
  CharString Attack(HexCoor from, std::vector<int> positions);
  CharString Add(HexCoor from, std::vector<int> positions);
  MapUnit& UnitAt(HexCoor hex, int position);
  // A standing structure of value 10 covering the hex's Up side.
  static FortStructure Standing();

  GameBuilder builder;
  std::unique_ptr<Control> game;
};
