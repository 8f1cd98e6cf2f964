#pragma once

#include <array>
#include <span>

#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleNations.h"

// One engine serves a series of titles. Each title is known by the base name of its
// executable (its code); codes map to game ids, game ids to a row of title data, and
// each row names an engine variant, which turns rules on and off.

inline constexpr int kTitleCodeCount = 40;
inline constexpr int kGameIdCount = 25;
// The game id of the title this build makes, "fwn1": a siege title of engine variant 1.
inline constexpr int kFerrowenGameId = 9;
// The game id of the one title outside the siege titles whose computer columns, like
// theirs, may put back a road target their march moved.
inline constexpr int kKeepsRoadTargetGameId = 20;
// The game ids of the titles with siege rules (in engine variant 1).
inline constexpr std::array<int, 3> kSiegeGameIds{kFerrowenGameId, 22, 24};

// The built-in data of one game id.
struct TitleRow {
  int engineVariant;
  int artLayout;  // which art sheet layout the map view uses
  const char* sideNames[2];
  const char* bindingText;  // mixed into the map checksum and the map decoding
  std::span<const TitleNation> nations;
};

// The running title, set once at start-up and read-only afterwards.
extern int titleIndex;     // position of the detected code, -1 before detection or when none was found
extern int gameId;         // the detected title's game id
extern int engineVariant;  // the game id's engine variant; kFirstEngineVariant until a title is detected
extern int artLayout;      // the title's art layout value

// The executable base name at a position of the code list (0 to 39).
const char* TitleCode(int position);
// The game id of the code at a position.
int TitleGameId(int position);
// The row of a game id (0 to 24).
const TitleRow& TitleRowOf(int gameId);
// The file name of the series manual of an engine variant (0 to 4).
const char* ManualFileName(int engineVariant);

// Tries every code in list order as the name of a file in the current folder or the
// game home; the first that exists is the running title: its position is kept in
// `titleIndex` and its game id returned. -1 when none exists.
int DetectTitle();

// The titles with siege rules (ladders, sappers, siege engines).
bool IsSiegeTitle();
