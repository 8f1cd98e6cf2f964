/*
 * Turns the state of one hex into positioned panel texts: a column of facts, and the labels of its
 * hexside diagram with two figures in the middle. The fact writer asks the game for one fact after
 * another and appends each at a shared cursor, so the order of the calls is the order of the rows
 * and an absent fact leaves no gap. Values the player may not read become question marks or a
 * coarse bar, decided mostly by which sides are automatic with fog of war and which side is
 * phasing.
 */
#include "kvb/src/view/hexinfo/HexFacts.h"

#include <cstdlib>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/view/hexinfo/FortDamageBar.h"
#include "kvb/src/view/hexinfo/HexsideDiagram.h"

namespace {

constexpr int kCellLeft = 8;
constexpr int kCellRight = 111;
constexpr int kFirstRowTop = 12;
// Matches the furthest reach of any row in FortDamageBar, so a besieger beyond it could not make
// the bar readable anyway.
constexpr int kBesiegerRange = 100;
constexpr int kLongSideName = 10;

// The grid of fact cells: cell n in row n / 2, even cells left aligned, odd ones right.
class FactCells {
public:
  explicit FactCells(bool vertical) : rowHeight_(vertical ? 13 : 14) {}

  // Writes one cell without moving the cursor; callers that use it directly must skip the cells
  // themselves. In the 14 pixel layout cell 5 falls in row 2, from y = 40 to 54, right aligned.
  void Put(int cell, const std::string& text, RgbColour colour) {
    PanelText t;
    t.text = text;
    const int row = cell / 2;
    t.rect = {kCellLeft, kFirstRowTop + row * rowHeight_, kCellRight, kFirstRowTop + (row + 1) * rowHeight_};
    t.colour = colour;
    t.font = PanelFont::kHexLine;
    t.style = PanelTextStyle::kShadowed;
    t.align = cell % 2 == 0 ? PanelAlign::kLeft : PanelAlign::kRight;
    texts_.push_back(std::move(t));
  }
  // A fact in the next row: its label and its value.
  void Fact(const std::string& label, const std::string& value, RgbColour colour, RgbColour valueColour) {
    Put(next_, label, colour);
    // An empty value adds no text, but the fact still takes the whole row.
    if (!value.empty()) Put(next_ + 1, value, valueColour);
    next_ += 2;
  }
  void Fact(const std::string& label, const std::string& value, RgbColour colour = panel_colour::kLight) {
    Fact(label, value, colour, colour);
  }
  int Next() const { return next_; }
  void Skip(int cells) { next_ += cells; }
  // Moves the texts out, so it has to be the last call on the cells.
  PanelTexts Take() { return std::move(texts_); }

private:
  int rowHeight_;
  int next_ = 0;
  PanelTexts texts_;
};

RgbColour Highlighted(bool on) { return on ? panel_colour::kHighlight : panel_colour::kLight; }

// Writes the facts of a single hex. It keeps a reference to the game, which must outlive it, and
// is meant for one Write, since that hands the collected texts away.
class HexFactWriter {
public:
  HexFactWriter(const Control& game, HexCoor hex, bool vertical)
      : game_(game), x_(hex.x), y_(hex.y), cells_(vertical) {}

  PanelTexts Write() {
    // Off the map there is nothing to look up, so this returns before any table is read at the
    // hex.
    if (!game_.grid.IsOnMap(x_, y_)) return {};
    if (game_.EnemySpottedLevel(x_, y_) == 1) cells_.Fact("Spotted", "", panel_colour::kHighlight);
    FortFact();
    GroundFact();
    cells_.Fact("Elevation", std::to_string(game_.grid.Height(x_, y_)) + LengthUnitName(engineVariant).c_str());
    AmmoFact();
    ObjectiveFact();
    SupplySourceFact();
    WorksFact();
    DisorderFact();
    return cells_.Take();
  }

private:
  bool AnySideHidden() const { return game_.IsAutomaticWithFow(0) || game_.IsAutomaticWithFow(1); }

  // Everything is known when neither side is hidden. If the phasing side is itself automatic with
  // fog of war, only the other side's forts are known; otherwise the phasing side knows its own
  // forts and those on a hex it occupies.
  bool IsFortValueKnown(int holder) const {
    const int phasing = game_.turnState.side;
    if (!AnySideHidden()) return true;
    if (game_.IsAutomaticWithFow(phasing)) return holder == OtherSide(phasing);
    return holder == phasing || game_.HexSide(x_, y_, 0) == phasing;
  }

  void FortFact() {
    bool taken = false;
    const int fort = game_.FortIndex(x_, y_, taken);
    int holder = -1;
    // Side 0 is asked first; -1 stands for no fort or one that neither side holds.
    if (fort != 0) holder = game_.IsFortHeldBy(fort, 0) ? 0 : game_.IsFortHeldBy(fort, 1) ? 1 : -1;
    struct Element {
      bool present;
      const char* label;
      const HexTable<FortStructure>* table;
      int maximum;
      bool tower;
    };
    const Element elements[] = {
        {game_.IsFortTowerA(x_, y_), "Fort Tower", &game_.towersA, kTowerMaximum, true},
        {game_.IsFortTowerB(x_, y_), "Fort Tower", &game_.towersB, kTowerMaximum, true},
        {game_.IsFortGate(x_, y_), "Fort Gate", &game_.gates, kGateMaximum, false},
        {game_.IsFortWallA(x_, y_), "Fort Wall", &game_.wallsA, kWallMaximum, false},
        {game_.IsFortWallB(x_, y_), "Fort Wall", &game_.wallsB, kWallMaximum, false},
    };
    // Only the first structure present is reported, so the order of the list ranks towers over
    // gates and gates over walls.
    for (const Element& e : elements) {
      if (!e.present) continue;
      const int value = e.table->At(x_, y_).value;
      const bool known = IsFortValueKnown(holder);
      const RgbColour labelColour = Highlighted(value == 0);
      if (known) {
        cells_.Fact(e.label, std::to_string(value), labelColour);
      } else {
        // The distance is measured to the side opposing the holder, because it is the besieger's
        // view that makes the bar readable.
        const int distance = game_.NearestVisibleUnitDistance(x_, y_, OtherSide(holder), kBesiegerRange);
        const FortBar bar = FortDamageBar(value, e.maximum, distance, game_.scaleSwitch != 0);
        cells_.Fact(e.label, bar.text, labelColour, bar.colour);
      }
      // Each tower table has its own access query; gates and walls match neither table and give
      // false.
      const bool access = e.table == &game_.towersA ? game_.TowerAAccess(x_, y_, -1, -1)
                                                    : e.table == &game_.towersB && game_.TowerBAccess(x_, y_, -1, -1);
      if (e.tower && known && access) {
        cells_.Put(cells_.Next(), "Interior Access", panel_colour::kLight);
        // Put left the cursor where it was, so the row is claimed here.
        cells_.Skip(2);
      }
      return;
    }
  }

  // "??" for a bridge whose strength the player may not read: the hex is held by nobody or by
  // a hidden side, and no side the player commands has a zone of control over it.
  bool IsBridgeHidden() const {
    const int holder = game_.HexSide(x_, y_, 0);
    // The test for -1 comes first, so the fog question is put only for a real side.
    if (!(holder == -1 || game_.IsAutomaticWithFow(holder)) || !AnySideHidden()) return false;
    if (!game_.IsAutomaticWithFow(0) && game_.IsInEnemyZoc(x_, y_, 1)) return false;
    if (!game_.IsAutomaticWithFow(1) && game_.IsInEnemyZoc(x_, y_, 0)) return false;
    return true;
  }

  // Writes at most one row: a bridge wins over ice, and ice over the plain terrain. A fort hex
  // with neither gets no row, as FortFact has already named it.
  void GroundFact() {
    const PdtTable& table = *game_.GetPdtTable();
    if (game_.HexHasBridge(x_, y_, 0)) {
      const int strength = game_.bridges.At(x_, y_).value;
      cells_.Fact("Bridge", IsBridgeHidden() ? "??" : std::to_string(strength), Highlighted(strength == 0));
    } else if (game_.grid.IsWater(x_, y_) && game_.IsFrozen()) {
      // Frozen water is shown with the combat percentage of clear terrain, not that of water.
      cells_.Fact("Ice", std::to_string(table.terrainCombat.terrain[static_cast<int>(TerrainType::Clear)]) + "%");
    } else if (!game_.IsFortWall(x_, y_) && !game_.IsFortTower(x_, y_) && !game_.IsFortGate(x_, y_)) {
      const int terrain = static_cast<int>(game_.grid.Cell(x_, y_).terrain);
      cells_.Fact(game_.grid.TerrainName(x_, y_).c_str(), std::to_string(table.terrainCombat.terrain[terrain]) + "%");
    }
  }

  void AmmoFact() {
    const int nation = game_.HexNation(x_, y_);
    // Without units there is no stock to show, and a nation of -1 must not reach the supply index
    // below.
    if (!game_.HasUnits(x_, y_) || nation == -1) return;
    const bool hidden = game_.IsAutomaticWithFow(Nations().NationSide(nation));
    cells_.Fact("Ammo", hidden ? "?" : std::to_string(game_.supplyPoints[nation]));
  }

  // The label of a shown objective by its kind and flags, and its value: "Pts" follows a number.
  void ObjectiveFact() {
    const Objective& objective = game_.objectives.At(x_, y_);
    const int holderSide = Nations().NationSide(objective.holder);
    // An objective whose holder has no side, or that the game does not show, ends here before its
    // value is asked for.
    if (holderSide == -1 || !game_.IsObjectiveShown(objective, x_, y_)) return;
    const int v = objective.Value(game_.turnState.turn);
    const std::string t = game_.ObjectiveValueText(objective).c_str();
    const std::string star = objective.perTurn ? "*" : "";
    const auto points = [](const std::string& number) { return number + "Pts"; };
    switch (objective.kind) {
      case kPointObjective: {
        const std::string label = (objective.variant ? "Hidden" : "Obj.") + star;
        // When the value counts for both sides only its leading number is kept, so "12/3" reads
        // "12Pts"; in the other modes the text stands as it is.
        const std::string value = objective.valueMode == kValueForBoth ? points(LeadingNumber(t)) : t;
        cells_.Fact(label, value, panel_colour::kHighlight);
        break;
      }
      case kExitObjective: {
        const std::string value = game_.IsAutomaticWithFow(holderSide) ? "?" : points(std::to_string(v));
        cells_.Fact(objective.variant ? "Escape" : "Exit", value, panel_colour::kHighlight);
        break;
      }
      case kCaptureObjective: {
        // The variant is tested first, then a negative value, so the per-turn star can appear only
        // on "Capture".
        const std::string label = objective.variant ? "Cache" : v < 0 ? "Captured" : "Capture" + star;
        cells_.Fact(label, points(t), panel_colour::kHighlight);
        break;
      }
      case kCollateralObjective:
        cells_.Fact(objective.variant ? "Hiding" : "Collateral", points(std::to_string(v)), panel_colour::kHighlight);
        break;
      default:
        break;
    }
  }

  // The number a value text begins with ("12" of "12/3"); "0" when it begins with none.
  static std::string LeadingNumber(const std::string& text) {
    return std::to_string(std::strtol(text.c_str(), nullptr, 10));
  }

  void SupplySourceFact() {
    const int side = game_.supplySourceSide.At(x_, y_);
    if (side < 0) return;
    const std::string name = SideName(side);
    // Up to ten characters fit beside the label in the same row.
    if (name.size() <= static_cast<size_t>(kLongSideName)) {
      cells_.Fact("Source", name);
      return;
    }
    // A long name takes a row of its own under the label.
    cells_.Put(cells_.Next(), "Source", panel_colour::kLight);
    // Two cells on is the left cell of the next row; the skip of four then covers both rows.
    cells_.Put(cells_.Next() + 2, name, panel_colour::kLight);
    cells_.Skip(4);
  }

  // Needs a visible hex and names one work at most: abatis before trench, and trench before
  // ladder.
  void WorksFact() {
    if (!game_.IsHexVisible(x_, y_)) return;
    const PdtTable& table = *game_.GetPdtTable();
    // A zero value becomes an empty text, which leaves only the label in the row.
    const auto valueText = [](int value) { return value != 0 ? std::to_string(value) : std::string(); };
    if (game_.HasHexFlag(x_, y_, kAbatisFlag)) {
      cells_.Fact("Abatis", valueText(table.fortification.abatisFire), panel_colour::kHighlight);
    } else if (game_.HasHexFlag(x_, y_, kTrenchFlag)) {
      cells_.Fact("Trench", valueText(table.fortification.trenchFire), panel_colour::kHighlight);
    } else if (const DirectionSet ladder = game_.HexLadder(x_, y_); !ladder.IsEmpty() && ladder.Bits() != 64) {
      // An empty set and one whose bits equal 64 are ruled out before the bits are read as a
      // direction.
      cells_.Fact("LADDER", HexDirection(ladder.Bits()).Name().c_str(), panel_colour::kHighlight);
    }
  }

  // The first query lets through hexes that disorder anything; the second, with its last argument
  // false, picks out those that disorder all. The cursor is not advanced, which works because this
  // fact is written last.
  void DisorderFact() {
    if (!game_.IsObstructedHex(x_, y_, false, true)) return;
    if (game_.IsObstructedHex(x_, y_, false, false)) {
      cells_.Put(cells_.Next(), "All Disorder", panel_colour::kHighlight);
    } else {
      cells_.Put(cells_.Next() + 1, "Line/Cav Disorder", panel_colour::kHighlight);
    }
  }

  const Control& game_;
  int x_;
  int y_;
  FactCells cells_;
};

constexpr int kMaxCentreText = 31;

// Gives weight, then threat, such as "12 / 30". A phasing side that is automatic with fog of war
// gets "N / A"; a hidden owner hides the weight, and the threat as well unless the phasing side is
// adjacent.
std::string CentreText(const Control& game, int x, int y) {
  const int phasing = game.turnState.side;
  if (game.IsAutomaticWithFow(phasing)) return "N / A";
  // An empty hex counts as the other side's, so it is treated as hidden whenever that side is.
  const int owner = game.HasUnits(x, y) ? game.HexSide(x, y, 0) : OtherSide(phasing);
  const bool hiddenOwner = game.IsAutomaticWithFow(owner);
  if (hiddenOwner && !game.IsAdjacentToSide(x, y, phasing)) return "? / ?";
  const std::string threat = std::to_string(game.ThreatAtHex(x, y, phasing, false));
  const std::string weight = hiddenOwner ? "?" : std::to_string(game.HexOwnerGroundStackingWeight(x, y));
  return (weight + " / " + threat).substr(0, kMaxCentreText);
}

}  // namespace

PanelTexts HexFactTexts(const Control& game, HexCoor hex, bool vertical) {
  return HexFactWriter(game, hex, vertical).Write();
}

PanelTexts HexsideDiagramTexts(const Control& game, HexCoor hex, bool vertical, int cx, int cy) {
  HexsideDiagramInput input;
  // Features are stored by their enum value, the same index HexsideLabels reads them with.
  for (int f = 0; f < kHexsideFeatureCount; ++f) {
    input.features[f] = game.grid.HexsideFeatures(hex.x, hex.y, static_cast<HexsideFeature>(f));
  }
  input.terrain = game.grid.Cell(hex.x, hex.y).terrain;
  input.vertical = vertical;
  // Breastworks and stakes are filled in only for a visible hex; terrain and the other side
  // features are passed on regardless.
  if (game.IsHexVisible(hex.x, hex.y)) {
    input.breastworks = game.Breastworks(hex.x, hex.y);
    input.stakes = game.HexStakes(hex.x, hex.y);
  }
  PanelTexts texts = HexsideLabels(input, cx, cy);
  // The figures get a box of 80 by 14 pixels centred on the diagram.
  texts.push_back(
      CentredText(CentreText(game, hex.x, hex.y), {cx - 40, cy - 7, cx + 40, cy + 7}, panel_colour::kLight, PanelFont::kLeaderLine));
  return texts;
}
