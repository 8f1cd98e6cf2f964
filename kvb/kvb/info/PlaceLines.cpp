/*
 * Turns the state of the game into text lines, each paired with the hex it stands for, so that a
 * dialog can show the text and jump to the place. The functions only read the game and leave out
 * entries without a holder, side or hex. Texts may hold tabs, which ExpandTabs replaces for lists
 * that cannot align them.
 */
#include "kvb/kvb/info/PlaceLines.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "kvb/src/Units/Units.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// "\t( 3, 12)": both numbers right-aligned in two characters.
std::string PaddedHexText(int x, int y) {
  std::ostringstream text;
  text << "\t(" << std::setw(2) << x << ", " << std::setw(2) << y << ")";
  return text.str();
}

// The value as the objective's kind gives it; the holder's hidden exit value stays hidden.
std::string ObjectiveValue(const Forces& game, const Objective& objective, int holderSide) {
  const std::string fixed = std::to_string(objective.value[0]);
  switch (objective.kind) {
    case kExitObjective:
      return game.IsAutomaticWithFow(holderSide) ? "?? Exit" : fixed + " Exit";
    case kCaptureObjective:
      return (objective.perTurn ? std::string(objective.valueText.c_str()) : fixed) + " Capture";
    default:
      return objective.valueText.c_str();
  }
}

// Finishes a column before going to the next, so lines come out ordered by x and then y: (0, 0),
// (0, 1), and later (1, 0).
template <class Visit>
void ForEachHex(int width, int height, Visit visit) {
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) visit(x, y);
  }
}

}  // namespace

std::vector<PlaceLine> ObjectiveLines(const Units& game) {
  std::vector<PlaceLine> lines;
  ForEachHex(game.objectives.Width(), game.objectives.Height(), [&](int x, int y) {
    const Objective& objective = game.objectives[x][y];
    // Holder -1 means nobody holds it; this is tested first because the holder is used below to
    // look up a side.
    if (objective.holder == -1 || !game.IsObjectiveShown(objective, x, y)) return;
    const int holderSide = Nations().NationSide(objective.holder);
    std::ostringstream text;
    // The width of 3 applies to the whole value text, so a bare "5" is padded to "  5" while "5
    // Exit" is already longer and stays as it is.
    text << SideName(holderSide) << PaddedHexText(x, y) << " \tvalue = " << std::setw(3)
         << ObjectiveValue(game, objective, holderSide);
    lines.push_back({text.str(), HexCoor(x, y)});
  });
  return lines;
}

std::vector<PlaceLine> SupplySourceLines(const Forces& game) {
  std::vector<PlaceLine> lines;
  ForEachHex(game.supplySourceSide.Width(), game.supplySourceSide.Height(), [&](int x, int y) {
    const int side = game.supplySourceSide[x][y];
    if (side != -1) lines.push_back({SideName(side) + PaddedHexText(x, y), HexCoor(x, y)});
  });
  return lines;
}

std::vector<PlaceLine> LocationLines(const HexGrid& grid) {
  std::vector<PlaceLine> lines;
  for (const MapLabel& label : grid.labels) {
    if (label.style == 0) continue;
    const HexCoor hex(static_cast<int>(label.x), static_cast<int>(label.y));
    std::ostringstream text;
    text << label.text.c_str() << " (" << hex.x << ", " << hex.y << ")";
    lines.push_back({text.str(), hex});
  }
  return lines;
}

std::array<std::vector<CasualtyLine>, 2> CasualtyLines(const Forces& game, bool withVictoryPoints) {
  static constexpr const char* kKindLetters[] = {"K", "W", "C"};
  std::array<std::vector<CasualtyLine>, 2> lines;
  for (const WithdrawnUnit& casualty : game.withdrawnUnits) {
    // A default hex means the casualty has no place on the map to show. The item must be checked
    // here, as the next line reads its nation.
    if (casualty.hex == HexCoor() || !casualty.unit.item) continue;
    const int side = Nations().NationSide(casualty.unit.item->Nation());
    // The side is the index into the two lists, so any other value must not get past this point.
    if (side != 0 && side != 1) continue;
    std::ostringstream text;
    // A kind outside 0 to 2 has no letter, but its line is still listed, starting with the points
    // or the dash.
    text << (casualty.value >= 0 && casualty.value <= 2 ? kKindLetters[casualty.value] : "");
    if (withVictoryPoints) text << " (" << game.WithdrawnUnitValue(casualty) << "VP)";
    text << "-" << casualty.unit.DisplayName().c_str();
    lines[static_cast<std::size_t>(side)].push_back({text.str(), casualty.hex, casualty.value});
  }
  return lines;
}

const char* CasualtyKindText(int kind) {
  switch (kind) {
    case 0: return "KILLED";
    case 1: return "WOUNDED";
    case 2: return "CAPTURED";
    default: return "";
  }
}

// Each tab gives at least one blank. With width 8, "ab" and a tab get six blanks, while a text
// already 8 long gets eight more, up to 16. The width must not be 0, as it is the divisor.
std::string ExpandTabs(const std::string& text, int tabWidth) {
  std::string expanded;
  for (const char c : text) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    do {
      expanded += ' ';
    } while (static_cast<int>(expanded.size()) % tabWidth != 0);
  }
  return expanded;
}
