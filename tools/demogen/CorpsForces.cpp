#include "tools/demogen/CorpsForces.h"

#include <algorithm>
#include <cstdlib>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/view/hexinfo/UnitPictureRows.h"
#include "tools/demogen/CorpsMap.h"
#include "tools/oobpictures/OobLinePicture.h"

namespace {

// The make-up of every organisation, by child position: the leader first, then the units
// (or the organisations) it leads.
constexpr int kBrigadeUnits = 6;
constexpr int kHorseBrigadeUnits = 5;
constexpr int kDivisionBrigades = 3;
constexpr int kCorpsDivisions = 4;
constexpr int kReserveDivisions = 3;
constexpr std::uint32_t kFixed = 0x200;

std::string Child(const std::string& path, int position) { return path + '.' + std::to_string(position); }

}  // namespace

// One kind of unit: the fields of its order-of-battle line (the rating, type letter and
// weapon before the picture, the rest after it), its strength before the small per-unit
// variation, and the word its name ends with.
struct CorpsForces::UnitKind {
  int rating;
  const char* letter;
  int weapon;
  const char* fields;
  int strength;
  const char* word;
};

// What differs between the two sides: nations, where they stand and face, and the names
// and kinds of their men.
struct CorpsForces::SidePlan {
  int side;
  std::array<const char*, 3> nations;  // the army's and the two allies' file names
  int facing;
  int frontColumn;
  int rearStep;  // -1 when the side's rear lies west, +1 east
  int entryColumn;
  std::array<int, 2> entryRows;
  int horseRow;
  std::uint32_t horseState;
  const char* armyName;
  std::string shortName;
  std::array<const char*, 3> corpsNames;
  const char* horseName;
  std::array<const char*, 3> placeEndings;  // brigade names: a stem and one of these endings
  std::array<const char*, 16> firstNames;
  std::array<const char*, 19> surnames;
  std::array<UnitKind, kBrigadeUnits> foot;
  std::array<UnitKind, kHorseBrigadeUnits> horse;
  std::array<UnitKind, 2> guns;
  int reserveHour;
};

namespace {

// A combat unit's line, with the first panel picture of its kind.
std::string UnitLine(const CorpsForces::UnitKind& kind, int strength, const std::string& name) {
  const int picture = FirstUnitPicture(CombatUnitPicture(kind.letter));
  return "U " + std::to_string(strength) + ' ' + std::to_string(kind.rating) + ' ' + kind.letter + ' ' +
         std::to_string(kind.weapon) + ' ' + std::to_string(picture) + ' ' + kind.fields + ' ' + name + ' ' + kind.word;
}

// A supply wagon's line, with the first wagon picture.
std::string SupplyLine(int strength, int movement, int victoryPoints, const std::string& name) {
  return "S " + std::to_string(strength) + ' ' + std::to_string(FirstUnitPicture(UnitPicture::Wagons)) + ' ' +
         std::to_string(movement) + ' ' + std::to_string(victoryPoints) + ' ' + name;
}

constexpr std::array<const char*, 12> kPlaceStems = {"Ash", "Brack", "Carr", "Dun", "Elm", "Fen",
                                                     "Gar", "Hol", "Ings", "Kel", "Lang", "Mor"};

const CorpsForces::SidePlan kCrown = {
    0,
    {"Ferrowen", "Holt_Reach", "Caldmoor"},
    2,
    40,
    -1,
    0,
    {38, 62},
    72,
    0,
    "Host of the Crown",
    "Crown",
    {"Vanward Battle", "Holt Reach Battle", "Caldmoor Rearward"},
    "Crown Horse",
    {"by", "ford", "wick"},
    {"Aldous", "Benedict", "Cedric", "Drogo", "Edwin", "Fulke", "Gilbert", "Hamon", "Ivo", "Jocelyn", "Lambert",
     "Maud", "Nigel", "Odo", "Rohese", "Walter"},
    {"Ferrow", "Ashgrove", "Wenlock", "Stave", "Hurle", "Roe", "Corvane", "Holloway", "Carrow", "Brisley", "Quarles",
     "Tallis", "Mortain", "Pevrell", "Harcourt", "Lacy", "Bohun", "Gresley", "Vane"},
    {{{3, "I", 11, "1 0 3 6 2 1", 440, "Men-at-Arms"},
      {3, "N", 9, "1 0 3 6 2 1", 500, "Spearmen"},
      {2, "V", 1, "3 0 2 8 1 0", 200, "Longbowmen"},
      {2, "R", 12, "5 0 2 6 1 0", 420, "Billmen"},
      {2, "Y", 10, "8 0 3 6 2 1", 380, "Pikes"},
      {2, "V", 2, "3 0 2 8 1 0", 220, "Bowmen"}}},
    {{{3, "H", 8, "30 3 5 12 3 0", 300, "Knights"},
      {2, "L", 7, "31 0 3 14 2 0", 280, "Border Horse"},
      {2, "D", 3, "32 1 3 12 2 0", 260, "Mounted Crossbows"},
      {3, "H", 8, "30 3 5 12 3 0", 240, "Lances"},
      {2, "L", 7, "31 0 3 14 2 0", 260, "Hobilars"}}},
    {{{3, "C", 17, "21 0 1 10 2 16", 2, "Springalds"}, {2, "B", 13, "22 0 1 6 2 0", 2, "Mangonels"}}},
    8,
};

const CorpsForces::SidePlan kLeague = {
    1,
    {"Marcher_League", "Dunrake", "Isle_of_Orrin"},
    16,
    78,
    1,
    CorpsMap::kWidth - 1,
    {42, 24},
    3,
    kFixed,
    "Host of the League",
    "League",
    {"League Battle", "Dunrake Host", "Orrin Rearward"},
    "League Horse",
    {"ham", "ley", "stow"},
    {"Ansel", "Berta", "Cass", "Dagny", "Ebbe", "Frode", "Gunnar", "Hild", "Jory", "Kettil", "Leif", "Merrit",
     "Nell", "Orla", "Roan", "Sabine"},
    {"Dunmere", "Ebberly", "Tessaly", "Marrick", "Fenwick", "Holt", "Croy", "Vance", "Tarry", "Osgood", "Brandt",
     "Harrow", "Kell", "Lisle", "Mott", "Ruske", "Stenning", "Thorne", "Wyke"},
    {{{2, "T", 9, "9 0 3 6 2 1", 520, "Militia"},
      {2, "I", 9, "9 0 3 6 2 1", 480, "Spearmen"},
      {2, "U", 3, "10 0 2 8 1 0", 200, "Crossbowmen"},
      {2, "Z", 9, "12 0 2 6 1 0", 440, "Spears"},
      {2, "Y", 10, "8 0 3 6 2 1", 400, "Pikemen"},
      {2, "X", 2, "10 0 2 8 2 0", 240, "Archers"}}},
    {{{3, "H", 8, "34 3 5 12 3 0", 320, "Knights"},
      {2, "L", 12, "35 0 3 14 2 0", 280, "Sergeants"},
      {2, "K", 5, "33 0 2 14 1 0", 300, "Riders"},
      {3, "H", 8, "34 3 5 12 3 0", 260, "Lances"},
      {2, "L", 12, "35 0 3 14 2 0", 240, "Outriders"}}},
    {{{2, "C", 17, "25 0 1 10 2 16", 2, "Springalds"}, {2, "B", 13, "23 0 1 6 2 0", 2, "Mangonels"}}},
    9,
};

}  // namespace

CorpsForces::CorpsForces(const CorpsMap& map)
    : map_(map), occupied_(CorpsMap::kWidth, std::vector<bool>(CorpsMap::kHeight, false)) {
  RaiseSide(kCrown);
  RaiseSide(kLeague);
}

std::string CorpsForces::LeaderLine(const SidePlan& plan, int strength, int rating, int movement, const char* title) {
  const int n = leaders_++;
  const int picture = plan.side * 10 + n % 10 + 1;
  return "L " + std::to_string(strength) + ' ' + std::to_string(rating) + ' ' + std::to_string(picture) + ' ' +
         std::to_string(movement) + ' ' + title + ' ' + plan.firstNames[n % plan.firstNames.size()] + ' ' +
         plan.surnames[n % plan.surnames.size()];
}

void CorpsForces::RaiseSide(const SidePlan& plan) {
  leaders_ = 0;
  brigades_ = 0;
  const std::string army = oob_.AddTop(plan.nations[0], std::string("A ") + plan.armyName);
  const std::string commander = oob_.AddChild(army, LeaderLine(plan, 40, 4, 10, "Duke"));
  for (int corps = 0; corps < 2; ++corps) {
    corpsInLine_[plan.side][corps] = RaiseCorps(plan, army, corps, corps == 0 ? "" : plan.nations[1]);
  }
  const std::string horse = oob_.AddChild(army, std::string("D ") + plan.horseName);
  oob_.AddChild(horse, LeaderLine(plan, 20, 3, 12, "Lord"));
  for (int brigade = 0; brigade < kDivisionBrigades; ++brigade) RaiseBrigade(plan, horse, true);
  const std::string baggage = oob_.AddChild(army, SupplyLine(60, 3, 4, plan.shortName + " Baggage Train"));
  const std::string reserve = RaiseCorps(plan, army, 2, plan.nations[2]);
  oob_.AddTop(plan.nations[0], SupplyLine(100, 2, 5, plan.shortName + " Supply Depot"));

  const int rear = plan.rearStep;
  DeployLeader(plan, commander, Deploy(plan, baggage, {plan.frontColumn + rear * 16, 40}));
  DeployCorps(plan, corpsInLine_[plan.side][0], 8);
  DeployCorps(plan, corpsInLine_[plan.side][1], 44);
  DeployHorse(plan, horse);
  ScheduleReserve(plan, reserve);
}

std::string CorpsForces::RaiseCorps(const SidePlan& plan, const std::string& army, int corps,
                                    const std::string& nation) {
  const std::string path = oob_.AddChild(army, std::string("C ") + plan.corpsNames[corps], nation);
  oob_.AddChild(path, LeaderLine(plan, 25, 3, 8, "Earl"));
  const int divisions = corps < 2 ? kCorpsDivisions : kReserveDivisions;
  for (int division = 0; division < divisions; ++division) RaiseDivision(plan, path, division);
  return path;
}

std::string CorpsForces::RaiseDivision(const SidePlan& plan, const std::string& corps, int rank) {
  // The division is named after its leader, whose line comes first.
  const std::string leader = LeaderLine(plan, 20, 2 + rank % 2, 8, "Baron");
  const std::string surname = leader.substr(leader.rfind(' ') + 1);
  const std::string path = oob_.AddChild(corps, "D " + surname + "'s Retinue");
  oob_.AddChild(path, leader);
  for (int brigade = 0; brigade < kDivisionBrigades; ++brigade) RaiseBrigade(plan, path, false);
  for (const UnitKind& gun : plan.guns) {
    oob_.AddChild(path, UnitLine(gun, gun.strength, surname));
  }
  oob_.AddChild(path, SupplyLine(40, 4, 2, surname + "'s Baggage"));
  return path;
}

std::string CorpsForces::RaiseBrigade(const SidePlan& plan, const std::string& parent, bool mounted) {
  const int n = brigades_++;
  const std::string place = std::string(kPlaceStems[n % kPlaceStems.size()]) + plan.placeEndings[n / kPlaceStems.size() % 3];
  const std::string path = oob_.AddChild(parent, "B " + place + " Company");
  oob_.AddChild(path, LeaderLine(plan, 15, 2, mounted ? 12 : 8, "Sir"));
  const int count = mounted ? kHorseBrigadeUnits : kBrigadeUnits;
  for (int unit = 0; unit < count; ++unit) {
    const UnitKind& kind = mounted ? plan.horse[unit] : plan.foot[unit];
    // Companies differ a little in numbers: up to a tenth either way.
    const int strength = kind.strength + kind.strength * ((n * 7 + unit * 3) % 21 - 10) / 100;
    oob_.AddChild(path, UnitLine(kind, strength, place));
  }
  return path;
}

// The first two divisions of a corps stand in the front line, one above the other, the
// last two eight columns behind them; the corps' leader stands with the first division's
// rear brigade.
void CorpsForces::DeployCorps(const SidePlan& plan, const std::string& corps, int rowTop) {
  HexCoor command;
  for (int division = 0; division < kCorpsDivisions; ++division) {
    const int column = plan.frontColumn + (division < 2 ? 0 : plan.rearStep * 8);
    const HexCoor reserve = DeployDivision(plan, Child(corps, 2 + division), {column, rowTop + (division % 2) * 15});
    if (division == 0) command = reserve;
  }
  DeployLeader(plan, Child(corps, 1), command);
}

// Two brigades side by side in the front, each in two ranks of three hexes, the third
// behind them, the guns before the front and the baggage at the rear. Returns the hex of
// the rear brigade's leader.
HexCoor CorpsForces::DeployDivision(const SidePlan& plan, const std::string& division, HexCoor anchor) {
  const int rear = plan.rearStep;
  HexCoor rearBrigade;
  for (int brigade = 0; brigade < kDivisionBrigades; ++brigade) {
    const std::string path = Child(division, 2 + brigade);
    const HexCoor corner = brigade < 2 ? HexCoor{anchor.x, anchor.y + brigade * 7}
                                       : HexCoor{anchor.x + rear * 4, anchor.y + 3};
    HexCoor first;
    for (int unit = 0; unit < kBrigadeUnits; ++unit) {
      const HexCoor hex = Deploy(plan, Child(path, 2 + unit), {corner.x + rear * (unit / 3), corner.y + unit % 3});
      if (unit == 0) first = hex;
    }
    DeployLeader(plan, Child(path, 1), first);
    if (brigade == 0) DeployLeader(plan, Child(division, 1), first);
    rearBrigade = first;
  }
  const int guns = 2 + kDivisionBrigades;
  Deploy(plan, Child(division, guns), {anchor.x - rear, anchor.y + 3});
  Deploy(plan, Child(division, guns + 1), {anchor.x - rear, anchor.y + 5});
  Deploy(plan, Child(division, guns + 2), {anchor.x + rear * 7, anchor.y + 4});
  return rearBrigade;
}

// The horse waits on the outer flank, its brigades one behind the other.
void CorpsForces::DeployHorse(const SidePlan& plan, const std::string& horse) {
  const int rear = plan.rearStep;
  HexCoor first;
  for (int brigade = 0; brigade < kDivisionBrigades; ++brigade) {
    const std::string path = Child(horse, 2 + brigade);
    const HexCoor corner{plan.frontColumn + rear * (2 + brigade * 3), plan.horseRow};
    HexCoor leaderHex;
    for (int unit = 0; unit < kHorseBrigadeUnits; ++unit) {
      const HexCoor hex = Deploy(plan, Child(path, 2 + unit), {corner.x + rear * (unit / 3), corner.y + unit % 3});
      if (unit == 0) leaderHex = hex;
    }
    DeployLeader(plan, Child(path, 1), leaderHex);
    if (brigade == 0) first = leaderHex;
  }
  DeployLeader(plan, Child(horse, 1), first);
  for (Deployment& deployment : deployments_) {
    if (deployment.path.starts_with(horse + '.')) deployment.state |= plan.horseState;
  }
  if (plan.horseState & kFixed) releases_.push_back({10, 0, 50, horse});
}

// The reserve marches on by the side's roads, a division an hour from the reserve's hour:
// each brigade a column of its own, the division's leader with its guns and baggage.
void CorpsForces::ScheduleReserve(const SidePlan& plan, const std::string& corps) {
  for (int division = 0; division < kReserveDivisions; ++division) {
    const std::string path = Child(corps, 2 + division);
    const int row = plan.entryRows[division % 2] + (division / 2) * 10;
    std::vector<std::vector<std::string>> columns(kDivisionBrigades + 1);
    for (int brigade = 0; brigade < kDivisionBrigades; ++brigade) {
      for (int child = 1; child <= 1 + kBrigadeUnits; ++child) {
        columns[brigade].push_back(Child(Child(path, 2 + brigade), child));
      }
    }
    std::vector<std::string>& staff = columns.back();
    if (division == 0) staff.push_back(Child(corps, 1));
    staff.push_back(Child(path, 1));
    for (int extra = 0; extra < 3; ++extra) staff.push_back(Child(path, 2 + kDivisionBrigades + extra));
    for (std::size_t column = 0; column < columns.size(); ++column) {
      // Each column enters at its own hex of the side's edge, two rows from the last.
      HexCoor hex{plan.entryColumn, row + static_cast<int>(column) * 2};
      while (!map_.IsFirmGround(hex.x, hex.y) ||
             std::find(entryHexes_.begin(), entryHexes_.end(), hex) != entryHexes_.end()) {
        ++hex.y;
      }
      entryHexes_.push_back(hex);
      arrivals_.push_back({plan.reserveHour + division, 0, 80, hex, plan.facing, columns[column]});
    }
  }
}

HexCoor CorpsForces::Deploy(const SidePlan& plan, const std::string& path, HexCoor wanted) {
  const HexCoor hex = FreeHex(wanted);
  occupied_[hex.x][hex.y] = true;
  deployments_.push_back({path, hex, plan.facing, 0});
  return hex;
}

void CorpsForces::DeployLeader(const SidePlan& plan, const std::string& path, HexCoor with) {
  deployments_.push_back({path, with, plan.facing, 0});
}

// The nearest firm hex without a unit, searched ring by ring, column by column.
HexCoor CorpsForces::FreeHex(HexCoor wanted) const {
  for (int ring = 0;; ++ring) {
    for (int x = wanted.x - ring; x <= wanted.x + ring; ++x) {
      for (int y = wanted.y - ring; y <= wanted.y + ring; ++y) {
        if (!map_.IsFirmGround(x, y) || occupied_[x][y]) continue;
        if (HexDistance(wanted.x, wanted.y, x, y) == ring) return {x, y};
      }
    }
  }
}
