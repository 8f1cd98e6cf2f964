#include "tools/demogen/CorpsScenario.h"

#include <array>
#include <ostream>
#include <string>

#include "kvb/src/Units/state/HexBridge.h"
#include "tools/demogen/CorpsForces.h"
#include "tools/demogen/CorpsMap.h"

namespace {

constexpr const char* kDay = "1452 6 24";
// Nation indexes of the title: the army's nation holds the places on its bank.
constexpr int kCrownNation = 0;
constexpr int kLeagueNation = 4;
constexpr int kTownValue = 30;
constexpr int kHallValue = 20;
constexpr int kVillageValue = 10;

std::ostream& Time(std::ostream& out, int hour, int minute) {
  return out << kDay << ' ' << hour << ' ' << minute;
}

}  // namespace

void CorpsScenario::Write(std::ostream& out) const {
  WriteHeader(out);
  WriteUnits(out);
  WriteSchedules(out);
  WriteObjectives(out);
  WriteMapRecords(out);
  out << "0\n";
  WriteScripts(out);
  WriteNotes(out);
}

// Dawn at five, the last turn at eight in the evening: 31 turns of half an hour.
void CorpsScenario::WriteHeader(std::ostream& out) const {
  out << "16\n"
         "Callowmere|The Day of the Two Bridges\n";
  Time(out, 5, 0) << " 0 0 1 31\n";
  out << "0 0 0 0\n"
         "0 0 0 0\n"
         "0 -150 -50 50 150\n"
         "Callowdale.map\n"
         "Callowmere.oob\n"
         "CorpsBattle.pdt\n"
         "3 2 2 2 1 2 2 -1 \n"
         "0 0 0 0 0 0 0 -1 \n"
         "0 0 0 0 1\n"
         "300 200 200 0 300 200 200 -1\n"
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
         "1 1 1 1\n";
}

void CorpsScenario::WriteUnits(std::ostream& out) const {
  for (const Deployment& unit : forces_.Deployments()) {
    out << "1 " << unit.path << ' ' << unit.facing << ' ' << unit.facing << " 0 0 0 0 " << unit.state << " 0 64 "
        << unit.hex.x << ' ' << unit.hex.y << '\n';
  }
}

void CorpsScenario::WriteSchedules(std::ostream& out) const {
  for (const Arrival& arrival : forces_.Arrivals()) {
    out << "2 ";
    Time(out, arrival.hour, arrival.minute) << ' ' << arrival.chance << " 0 0 " << arrival.hex.x << ' '
                                            << arrival.hex.y << ' ' << arrival.paths.size() << '\n';
    for (const std::string& path : arrival.paths) {
      out << "    " << path << ' ' << arrival.facing << ' ' << arrival.facing << " 0 0 0 0 0 0 64\n";
    }
    out << "    0\n";
  }
  for (const Release& release : forces_.Releases()) {
    out << "4 ";
    Time(out, release.hour, release.minute) << ' ' << release.chance << ' ' << release.path << " 0\n";
  }
}

// Each place is held by the army on its bank of the river; Callowmere, on the east bank,
// starts in the League's hands.
void CorpsScenario::WriteObjectives(std::ostream& out) const {
  for (const MapPlace& place : map_.Places()) {
    const int value = place.radius > 1 ? kTownValue : place.hall ? kHallValue : kVillageValue;
    const int holder = place.centre.x < map_.RiverColumn(place.centre.y) ? kCrownNation : kLeagueNation;
    out << "7 " << place.centre.x << ' ' << place.centre.y << " 0 0 " << value << '/' << value << ' ' << holder
        << '\n';
  }
}

void CorpsScenario::WriteMapRecords(std::ostream& out) const {
  out << "15 0 38 0\n"
      << "15 " << CorpsMap::kWidth - 1 << " 42 1\n";
  for (const MapBridge& bridge : map_.Bridges()) {
    out << "11 " << bridge.hex.x << ' ' << bridge.hex.y << ' ' << bridge.direction.Value() << ' ' << kFullBridgeValue
        << '\n';
  }
}

// The League either holds the line of the Callow or sends both corps over it.
void CorpsScenario::WriteScripts(std::ostream& out) const {
  const std::array<std::string, 2>& league = forces_.CorpsInLine(1);
  const MapPlace* callowmere = nullptr;
  const MapPlace* beckHallam = nullptr;
  for (const MapPlace& place : map_.Places()) {
    if (place.name == "Callowmere") callowmere = &place;
    if (place.name == "Beck Hallam") beckHallam = &place;
  }
  out << "2 0\n"
         "0 50 Hold the Callow\n"
         "2 50 Over the Two Bridges\n";
  out << league[0] << ' ';
  Time(out, 6, 0) << ' ' << callowmere->centre.x << ' ' << callowmere->centre.y << " 1\n";
  out << league[1] << ' ';
  Time(out, 7, 0) << ' ' << beckHallam->centre.x << ' ' << beckHallam->centre.y << " 1\n";
}

// The designer line and the description; a backslash breaks the line in the dialog.
void CorpsScenario::WriteNotes(std::ostream& out) {
  out << "The Ferrowen project\n"
         "A summer's day, 24 June 1452, in the valley of the Callow: the Host of the Crown of Ferrowen (Side A), "
         "from the west bank, against the Host of the Marcher League (Side B), from the east bank, two corps in "
         "line and the horse a side, with reserves marching on.\\\n"
         "31 turns of half an hour, from dawn to dusk. A corps battle at full scale.\n";
}
