/*
 * Picks the symbol cell for a unit. UnitIconIndex first settles the units with a fixed icon, then
 * chooses a base icon by type or, for siege art, by weapon letter. WithFacing adds the facing to
 * that base, and FormationIcon adds the travel step or replaces the result with a formation's own
 * icon. The global game id and engine variant also steer the choice, so they must be set before
 * any call.
 */
#include "kvb/src/view/units/UnitIcons.h"

#include <algorithm>
#include <string_view>

#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

constexpr int kSupplyIcon = 133;
constexpr int kCivilianIcon = 89;
constexpr int kBlockIcon = 90;
constexpr int kSkirmishIcon = 91;
constexpr int kPanelSkirmishIcon = 137;
constexpr int kRoutedIcon = 92;
constexpr int kPanelRoutedIcon = 134;
constexpr int kUncrewedIcon = 93;
constexpr int kTravelStep = 6;
constexpr int kOpenOrderIcon = 306;
constexpr int kLeaderIcon = 312;
constexpr int kSiegeLeaderIcon = 612;
constexpr int kPlainLeaderStep = 5;

bool IsArtillery(int arm) { return arm == kArmArtillery || arm == kArmSecondArtillery; }

// The facing's position 0 to 5; -1 without one facing.
int FacingIndex(const MapUnit& unit) {
  // DirectionIndex values of 6 and above stand for no single facing and become -1.
  const int d = DirectionIndex(unit.facing.Bits());
  return d < 6 ? d : -1;
}

// A unit without a single facing keeps the base, the same cell as facing 0.
int WithFacing(int base, const MapUnit& unit) {
  const int d = FacingIndex(unit);
  return d >= 0 ? base + d : base;
}

// One row of a letter table: the letters and the icon they give.
struct LetterIcon {
  std::string_view letters;
  int icon;
};

// Returns the icon of the first row that contains the letter. 0 means unknown, for a letter in no
// row or for a unit without a weapon, and SiegeUnitIcon relies on that to fall back.
template <std::size_t N>
int ByLetter(char letter, const LetterIcon (&table)[N]) {
  if (letter == 0) return 0;
  for (const LetterIcon& row : table) {
    if (row.letters.find(letter) != std::string_view::npos) return row.icon;
  }
  return 0;
}

// The icons of game ids 13 and 23.
int SiegeIconOfRangedTitles(const Item& item, char letter) {
  static constexpr LetterIcon kInfantry[] = {{"H", 264}, {"IZ", 300}, {"J", 288}, {"KUY", 240}, {"M", 216},
                                             {"RX", 252}, {"S", 228}, {"W", 480}};
  static constexpr LetterIcon kCavalry[] = {{"J", 432}, {"KU", 408}, {"LW", 204}, {"OR", 192}};
  static constexpr LetterIcon kArtillery[] = {{"ABCDT", 384}, {"EFG", 360}, {"N", 396}, {"P", 348}, {"Q", 372}, {"V", 324}};
  const int arm = item.Arm();
  // Engineers get their icon whatever their weapon letter is.
  if (arm == kArmInfantry) return item.IsEngineer() ? 276 : ByLetter(letter, kInfantry);
  if (arm == kArmCavalry) return ByLetter(letter, kCavalry);
  if (IsArtillery(arm)) return item.IsShip() ? 312 : ByLetter(letter, kArtillery);
  return 0;
}

// The icons of every other game id; the first nations (below 3) and the later ones differ.
int SiegeIconOfOtherTitles(const Item& item, char letter) {
  const bool early = item.Nation() < 3;
  // Tested before the arm, so a ship never reaches the letter tables.
  if (item.IsShip()) return early ? 318 : 510;
  const int arm = item.Arm();
  if (arm == kArmInfantry) {
    static constexpr LetterIcon kEarly[] = {{"A", 516}, {"B", 240}, {"C", 252}, {"D", 216}, {"E", 300},
                                            {"J", 288}, {"S", 228}, {"X", 264}, {"Y", 276}};
    static constexpr LetterIcon kLate[] = {{"A", 516}, {"B", 240}, {"C", 468}, {"E", 480}, {"F", 456},
                                           {"J", 432}, {"S", 444}, {"U", 504}, {"X", 264}, {"Y", 492}};
    // The same letter can mean different cells: 'E' gives 300 for nation 2 and 480 for nation 3.
    return early ? ByLetter(letter, kEarly) : ByLetter(letter, kLate);
  }
  if (arm == kArmCavalry) {
    // Only light cavalry is told apart by letter; a light unit with a letter other than 'L' or 'H'
    // gives 0 and falls back to the plain arm icon.
    if (!item.IsLight()) return 192;
    if (letter == 'L') return early ? 204 : 420;
    return letter == 'H' ? 408 : 0;
  }
  if (arm == kArmArtillery) {
    static constexpr LetterIcon kEarly[] = {{"M", 360}, {"N", 396}, {"O", 336}, {"P", 348},
                                            {"Q", 372}, {"T", 384}, {"U", 312}, {"V", 324}};
    static constexpr LetterIcon kLate[] = {{"M", 564}, {"N", 600}, {"O", 540}, {"P", 552},
                                           {"Q", 576}, {"T", 588}, {"U", 504}, {"V", 324}};
    return early ? ByLetter(letter, kEarly) : ByLetter(letter, kLate);
  }
  // The second artillery arm ends here too, so SiegeUnitIcon shows it as plain artillery, 120.
  return 0;
}

// The icon of a fighting unit by its arm and formation, from the base with its facing.
int FormationIcon(const MapUnit& unit, int base, bool panel, bool mapMining, bool openOrder) {
  const int arm = unit.item->Arm();
  const bool travel = unit.InTravelFormation();
  if (arm == kArmInfantry) {
    if (unit.Has(kSkirmish)) return panel ? kPanelSkirmishIcon : kSkirmishIcon;
    // Facings take cells 0 to 5 of a type and travel the next six: base 96 with facing 2 is 98,
    // and 104 in travel formation.
    if (travel) return base + kTravelStep;
    // Returns before the block test, so a mining unit in block still shows its own type on the
    // siege map.
    if (mapMining && unit.Has(kMining)) return base;
    if (unit.Has(kBlock)) return kBlockIcon;
    // Replaces the base, so the facing is added afresh; max turns the -1 of a missing facing into
    // 0, keeping the result within 306 to 311.
    if (openOrder && unit.Has(kOpenOrder)) return kOpenOrderIcon + std::max(FacingIndex(unit), 0);
    return base;
  }
  // Only artillery shows the uncrewed icon, and it hides both facing and travel.
  if (IsArtillery(arm) && unit.Has(kUncrewed)) return kUncrewedIcon;
  if (IsArtillery(arm) || arm == kArmCavalry) return travel ? base + kTravelStep : base;
  return base;
}

// The leader icon: the level of the organisation a commander commands, else the plain one.
int LeaderIcon(const MapUnit& unit, int base, bool detailed) {
  if (detailed && unit.IsCommander() && unit.Organization() != nullptr) {
    // With base 312, level 3 gives 315; a leader who commands nothing, or any leader without
    // detail, gets 317.
    return base + static_cast<int>(unit.Organization()->Kind());
  }
  return base + kPlainLeaderStep;
}

}  // namespace

int PlainArmIcon(int arm) {
  if (arm == kArmCavalry) return 108;
  if (IsArtillery(arm)) return 120;
  return 96;
}

// Gives the cell for facing 0; the caller adds the facing. The order of tests matters where a unit
// has several traits: infantry that is both guard and light shows as guard, 192.
int UnitTypeIcon(const MapUnit& unit, bool detailed, int zoom) {
  const Item& item = *unit.item;
  if (item.IsShip()) return zoom == kZoom2DExtremeOut ? 162 : 186;
  const int arm = item.Arm();
  if (!detailed) return PlainArmIcon(arm);
  if (arm == kArmInfantry) {
    if (item.IsGuard()) return 192;
    if (item.IsLight()) return 204;
    if (item.IsIrregular()) return 216;
    if (item.IsEngineer()) return 228;
    return 96;
  }
  if (arm == kArmArtillery) {
    if (item.IsEmplaced()) return 300;
    return item.IsLight() ? 120 : 276;
  }
  if (arm == kArmCavalry) {
    if (item.IsIrregular()) return 252;
    if (item.IsDragoon()) return 264;
    return item.IsLight() ? 108 : 240;
  }
  if (arm == kArmSecondArtillery) return 288;
  return 96;
}

int SiegeUnitIcon(const MapUnit& unit) {
  const Item& item = *unit.item;
  const WeaponRecord* weapon = item.Weapon();
  // A unit without a weapon gets letter 0, which no table matches.
  const char letter = weapon != nullptr ? weapon->type : 0;
  const int icon = gameId == 13 || gameId == 23 ? SiegeIconOfRangedTitles(item, letter) : SiegeIconOfOtherTitles(item, letter);
  // Cell 0 is the mark of hidden units: a type the table does not know shows its arm instead.
  return icon != 0 ? icon : PlainArmIcon(item.Arm());
}

int UnitIconIndex(const MapUnit& unit, bool detailed, bool panel, int zoom, int style) {
  const Item& item = *unit.item;
  // Supply and civilians come before every other test, so neither rout, facing nor style changes
  // their icon.
  if (item.Kind() == ItemKind::Supply) return kSupplyIcon;
  if (item.IsCivilian()) return kCivilianIcon;
  const bool leader = item.Kind() == ItemKind::Leader;
  if (IsSiegeTitle() && !panel) {
    // On the siege map leaders differ by nation, not by rank: nation 2 gives 614. This stands
    // before the rout test, so a routed leader keeps his icon here.
    if (leader) return kSiegeLeaderIcon + item.Nation();
    if (unit.Has(kRouted)) return kRoutedIcon;
    return FormationIcon(unit, WithFacing(SiegeUnitIcon(unit), unit), false, true, false);
  }
  // Siege art is also used for style 1 of the siege engine variant and in the panel of a siege
  // title. The siege map itself has already returned above.
  const bool siegeArt = (style == 1 && engineVariant == kSiegeEngineVariant) || (IsSiegeTitle() && panel);
  // Here rout comes before the leader test, so a routed leader shows the rout icon, unlike on the
  // siege map.
  if (unit.Has(kRouted)) return panel ? kPanelRoutedIcon : kRoutedIcon;
  // The same base 612 is used as on the siege map, but here the command level is added instead of
  // the nation.
  if (leader) return LeaderIcon(unit, siegeArt ? kSiegeLeaderIcon : kLeaderIcon, detailed);
  const int base = siegeArt ? SiegeUnitIcon(unit) : UnitTypeIcon(unit, detailed, zoom);
  // A detailed dragoon unit with facing 3 in travel formation gives 264 + 3 + 6 = 273. Open order
  // is shown in style 2 only.
  return FormationIcon(unit, WithFacing(base, unit), panel, false, style == 2);
}
