/*
 * Turns the parts a test has described into a filled game. The setters only store their part, so a
 * bad hex, path or text shows when Build calls Fill. Fill lays out the map and its hex tables,
 * reads the order of battle, sets the parameters and places the units last, because each unit is
 * looked up by path and appended to the stack of its hex. Filling leaves the stored parts as they
 * are, so one builder can build more than one game.
 */
#include "tests/support/GameBuilder.h"

#include <sstream>
#include <stdexcept>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Two companies of this title's setting, one per side. The fields of each line are
// those of the order-of-battle file: leaders strength, rating, picture, movement;
// units strength, rating, type letter, weapon, picture, icon, armour, melee, movement,
// victory points, abilities; wagons strength, picture, movement, victory points.
constexpr const char* kDefaultOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tL 20 3 12 8 Sir Aldric Vane\n"
    "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tU 1 2 A 16 0 20 0 1 2 2 0 Tarrow Siege Tower\n"
    "\tU 150 2 P 21 0 7 0 2 6 1 0 Tarrow Sappers\n"
    "\tS 30 0 4 1 Tarrow Wagons\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tU 300 2 D 3 0 32 0 3 12 2 0 Fenwick Mounted Crossbows\n"
    "\tG 1 150 2 3 6 8 0 40 Heron\n"
    "\tEnd\n";

std::string HexText(HexCoor hex) { return "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; }

}  // namespace

GameBuilder::GameBuilder() : previousHome_(GameHome()), orderOfBattle_(kDefaultOrderOfBattle) {
  SetGameHome(FWN_SOURCE_HOME);
}

// Builders that overlap must end in the reverse order of their making, or the last to go would
// leave the test home set.
GameBuilder::~GameBuilder() { SetGameHome(previousHome_); }

GameBuilder& GameBuilder::Map(int width, int height) {
  width_ = width;
  height_ = height;
  return *this;
}

GameBuilder& GameBuilder::Terrain(HexCoor hex, TerrainType terrain) {
  terrain_.emplace_back(hex, terrain);
  return *this;
}

std::string GameBuilder::DefaultOrderOfBattle() { return kDefaultOrderOfBattle; }

GameBuilder& GameBuilder::OrderOfBattle(std::string text) {
  orderOfBattle_ = std::move(text);
  return *this;
}

GameBuilder& GameBuilder::Parameters(std::function<void(PdtTable&)> change) {
  parameterChanges_.push_back(std::move(change));
  return *this;
}

GameBuilder& GameBuilder::Unit(const std::string& path, HexCoor hex, UnitSetup setup) {
  units_.push_back({path, hex, setup});
  return *this;
}

void GameBuilder::Fill(Changes& game) const {
  game.grid.Init(width_, height_);
  // Entries apply in the order given, so for a hex named twice the later terrain stands.
  for (const auto& [hex, terrain] : terrain_) {
    if (!game.grid.IsOnMap(hex.x, hex.y)) throw std::invalid_argument("terrain off the map at " + HexText(hex));
    game.grid.Cell(hex.x, hex.y).terrain = terrain;
  }
  game.AllocateHexTables();

  std::istringstream text(orderOfBattle_);
  CharString error;
  if (!game.orderOfBattle->Read(text, error)) throw std::invalid_argument("order of battle: " + error.str());

  PdtTable* parameters = game.GetPdtTable();
  if (!parameters) throw std::invalid_argument("the game object has no parameter table below Fatigue");
  parameters->Reset(Nations().NationCount());
  // Changes run after the reset, which would otherwise wipe them, and a later change wins over an
  // earlier one.
  for (const auto& change : parameterChanges_) change(*parameters);

  PlaceUnits(game);
}

void GameBuilder::PlaceUnits(Forces& game) const {
  for (const PlacedUnit& placed : units_) {
    Item* item = game.orderOfBattle->FindByPath(placed.path);
    // A path can lead to an item that cannot stand on the map: "1" is a whole company and is
    // refused, while "1.2" is the spearmen.
    if (!item || IsOrganization(item->Kind())) {
      throw std::invalid_argument("path " + placed.path + " names no unit of the order of battle");
    }
    if (!game.grid.IsOnMap(placed.hex.x, placed.hex.y)) {
      throw std::invalid_argument("unit " + placed.path + " off the map at " + HexText(placed.hex));
    }
    MapUnit unit(item);
    unit.facing = DirectionSet(placed.setup.facing.Value());
    // With 0 the spearmen keep their 540 men; a setup of 100 makes them 100.
    if (placed.setup.strength != 0) unit.strength = placed.setup.strength;
    // Bits are only added, so a setup cannot clear one that the fresh unit already has.
    unit.state |= placed.setup.state;
    unit.state2 |= placed.setup.state2;
    game.SetTrailDirection(unit, placed.hex.x, placed.hex.y);
    game.unitStacks[placed.hex.x][placed.hex.y].Append(unit);
  }
}

// The hex is used as an index unchecked, so it must be on the map; an empty hex gives an empty
// list.
std::vector<std::string> StackPaths(const Forces& game, HexCoor hex) {
  std::vector<std::string> paths;
  for (const MapUnit& unit : game.unitStacks[hex.x][hex.y]) paths.push_back(game.orderOfBattle->ItemPath(unit.item).str());
  return paths;
}
