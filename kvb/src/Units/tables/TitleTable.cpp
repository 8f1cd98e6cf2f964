/*
 * Ties title positions to codes and game ids, game ids to rows, and engine variants to manual
 * names, all through fixed tables whose order is their index. DetectTitle looks for a file named
 * after each code, records the position in titleIndex and returns the game id, but sets neither
 * gameId nor engineVariant. IsSiegeTitle reads those two globals, so its answer holds only once
 * they are set. The table lookups use at, which throws std::out_of_range for a bad index.
 */
#include "kvb/src/Units/tables/TitleTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/addons/Auxiliary.h"

// -1 means that no title has been detected.
int titleIndex = -1;
int gameId = 0;
int engineVariant = kFirstEngineVariant;
int artLayout = 0;

namespace {

constexpr int kThisTitlePosition = 9;

// Executables carry no suffix on this platform.
constexpr const char* kExecutableSuffix = "";

// The code list. This title is "fwn1"; the other positions hold the neutral codes of
// the series' other titles.
constexpr std::array<const char*, kTitleCodeCount> kCodes = {
    "series00", "series01", "series02", "series03", "series04", "series05", "series06", "series07",
    "series08", "fwn1",     "series10", "series11", "series12", "series13", "series14", "series15",
    "series16", "series17", "series18", "series19", "series20", "series21", "series22", "series23",
    "series24", "series25", "series26", "series27", "series28", "series29", "series30", "series31",
    "series32", "series33", "series34", "series35", "series36", "series37", "series38", "series39",
};
// Stops the build if an edit to the list moves this title's code off its position; only the first
// letter is compared.
static_assert(kCodes[kThisTitlePosition][0] == 'f');

// Positions 25 to 39 are later editions of the titles with game ids 10 to 24.
constexpr int GameIdAt(int position) { return position < kGameIdCount ? position : position - 15; }

constexpr TitleRow NeutralRow(int variant, const char* bindingText) {
  return {variant, 0, {"Side A", "Side B"}, bindingText, kNeutralNations};
}

// Indexed by game id, not by title position, so later editions share the row of their title.
// Reordering rows would give titles the wrong data.
const std::array<TitleRow, kGameIdCount> kRows = {
    NeutralRow(2, "Series title 0"),  NeutralRow(2, "Series title 1"),  NeutralRow(2, "Series title 2"),
    NeutralRow(3, "Series title 3"),  NeutralRow(3, "Series title 4"),  NeutralRow(3, "Series title 5"),
    NeutralRow(0, "Series title 6"),  NeutralRow(0, "Series title 7"),  NeutralRow(0, "Series title 8"),
    TitleRow{1, 1, {"Crown of Ferrowen", "Marcher League"}, "Ferrowen Book I", kFerrowenNations},
    NeutralRow(4, "Series title 10"), NeutralRow(4, "Series title 11"), NeutralRow(4, "Series title 12"),
    NeutralRow(4, "Series title 13"), NeutralRow(2, "Series title 14"), NeutralRow(3, "Series title 15"),
    NeutralRow(0, "Series title 16"), NeutralRow(0, "Series title 17"), NeutralRow(2, "Series title 18"),
    NeutralRow(3, "Series title 19"), NeutralRow(4, "Series title 20"), NeutralRow(4, "Series title 21"),
    NeutralRow(1, "Series title 22"), NeutralRow(0, "Series title 23"), NeutralRow(1, "Series title 24"),
};

constexpr std::array<const char*, kEngineVariantCount> kManuals = {
    "Engine Manual 0.pdf", "Engine Manual 1.pdf", "Engine Manual 2.pdf", "Engine Manual 3.pdf", "Engine Manual 4.pdf"};

}  // namespace

const char* TitleCode(int position) { return kCodes.at(position); }

// Position 9 gives id 9, while position 25 gives 10 and position 39 gives 24. The position is not
// range-checked here.
int TitleGameId(int position) { return GameIdAt(position); }

const TitleRow& TitleRowOf(int id) { return kRows.at(id); }

const char* ManualFileName(int variant) { return kManuals.at(variant); }

int DetectTitle() {
  for (int position = 0; position < kTitleCodeCount; ++position) {
    // The lowest position wins when files for several codes exist.
    if (FileExists(std::string(kCodes[position]) + kExecutableSuffix)) {
      titleIndex = position;
      // An edition at position 30 returns id 15, the same as position 15; only titleIndex tells
      // the two apart.
      return GameIdAt(position);
    }
  }
  // Clears a position left by an earlier successful call.
  titleIndex = -1;
  return -1;
}

bool IsSiegeTitle() {
  return engineVariant == kSiegeEngineVariant && std::ranges::find(kSiegeGameIds, gameId) != kSiegeGameIds.end();
}
