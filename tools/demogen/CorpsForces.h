#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "tools/demogen/OobTree.h"

class CorpsMap;

// A unit standing on the map when the battle begins.
struct Deployment {
  std::string path;
  HexCoor hex;
  int facing = 1;
  std::uint32_t state = 0;
};

// Units that march onto the map together at a time of the day.
struct Arrival {
  int hour = 0;
  int minute = 0;
  int chance = 0;
  HexCoor hex;
  int facing = 1;
  std::vector<std::string> paths;
};

// An organisation held in place until its release time.
struct Release {
  int hour = 0;
  int minute = 0;
  int chance = 0;
  std::string path;
};

// The two armies of the corps battle: for each side an army commander with two corps of four
// divisions in line, a horse division on a flank and a reserve corps of three divisions that
// marches on in the morning: some 300 units a side. Names are made from fixed lists, the
// deployment from the map, so every run gives the same forces.
class CorpsForces {
public:
  explicit CorpsForces(const CorpsMap& map);

  const OobTree& Oob() const { return oob_; }
  const std::vector<Deployment>& Deployments() const { return deployments_; }
  const std::vector<Arrival>& Arrivals() const { return arrivals_; }
  const std::vector<Release>& Releases() const { return releases_; }
  // The paths of a side's two corps in line.
  const std::array<std::string, 2>& CorpsInLine(int side) const { return corpsInLine_[side]; }

  struct UnitKind;
  struct SidePlan;

private:
  void RaiseSide(const SidePlan& plan);
  std::string RaiseCorps(const SidePlan& plan, const std::string& army, int corps, const std::string& nation);
  std::string RaiseDivision(const SidePlan& plan, const std::string& corps, int rank);
  std::string RaiseBrigade(const SidePlan& plan, const std::string& parent, bool mounted);
  void DeployCorps(const SidePlan& plan, const std::string& corps, int rowTop);
  HexCoor DeployDivision(const SidePlan& plan, const std::string& division, HexCoor anchor);
  void DeployHorse(const SidePlan& plan, const std::string& horse);
  void ScheduleReserve(const SidePlan& plan, const std::string& corps);

  std::string LeaderLine(const SidePlan& plan, int strength, int rating, int movement, const char* title);
  // Puts a unit on the nearest free firm hex; a leader joins the hex of the unit it leads.
  HexCoor Deploy(const SidePlan& plan, const std::string& path, HexCoor wanted);
  void DeployLeader(const SidePlan& plan, const std::string& path, HexCoor with);
  HexCoor FreeHex(HexCoor wanted) const;

  const CorpsMap& map_;
  OobTree oob_;
  std::vector<Deployment> deployments_;
  std::vector<Arrival> arrivals_;
  std::vector<Release> releases_;
  std::array<std::array<std::string, 2>, 2> corpsInLine_;
  std::vector<std::vector<bool>> occupied_;
  std::vector<HexCoor> entryHexes_;
  int leaders_ = 0;
  int brigades_ = 0;
};
