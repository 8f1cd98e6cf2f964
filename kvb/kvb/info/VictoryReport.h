#pragma once

#include <array>
#include <string>

class Scenario;

// What the victory report shows: both sides' losses with the points they are worth, the
// first side's objective points, the thresholds of the victory levels, the total and the
// result. The total and the result are those the end of the scenario announces.
struct VictoryReport {
  struct SideLosses {
    std::string caption;  // "Side A Losses"
    int infantry = 0;
    int cavalry = 0;
    int artillery = 0;
    int capturedGuns = 0;  // guns standing in hexes the other side holds
    int supply = 0;
    int ships = 0;
    int leaders = 0;  // with the rule of victory points for leader casualties only
    long infantryPoints = 0;
    long cavalryPoints = 0;
    long artilleryPoints = 0;
    long supplyPoints = 0;
    long shipPoints = 0;
    long leaderPoints = 0;

    // "%d / %d": the artillery lost and the guns captured.
    std::string ArtilleryText() const;
    long PointTotal() const;
  };

  std::string firstSideName;
  int objectivePoints = 0;
  std::array<SideLosses, 2> sides;
  std::array<int, 4> thresholds{};  // major defeat, minor defeat, minor victory, major victory
  long totalPoints = 0;
  std::string result;  // "Side A Minor Victory", "Draw"; empty when no side moves first
  bool leaderFields = false;
};

VictoryReport MakeVictoryReport(const Scenario& game);
