#pragma once

#include <iosfwd>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Units/state/TurnState.h"

// The versions of scenario and battle files that are read; the last one is written.
// Version 17 ends a battle with the control of the sides and the computer's order queue.
inline constexpr int kFirstFileVersion = 1;
inline constexpr int kCurrentBattleVersion = 17;
inline bool IsReadableFileVersion(int version) {
  return version >= kFirstFileVersion && version <= kCurrentBattleVersion;
}

// The first three lines of a scenario or battle file: what a file list shows of a file
// without reading the game it holds.
struct ScenarioHeader {
  int version = 0;
  CharString title;  // every '|' of the file's title line as a blank
  TurnState turnState;
};

// Reads the version line, the title line and the turn line. False, with the reason in why
// where the file gives one, when the version is missing or outside the versions read or
// the turn line is bad. A negative turn becomes 0.
bool ReadScenarioHeader(std::istream& in, ScenarioHeader& header, std::string& why);

// What a scenario's author wrote after its computer-player scripts: a designer line and a
// description whose lines are joined by blanks (a backslash in them marks a line break).
struct ScenarioNotes {
  CharString designer;
  CharString description;
};

// Reads the notes of a scenario whose header has been read: the section lines up to the
// line "0" are passed over, then the scripts by their counts, then the notes. Every step
// ends at the end of the file, so a short or damaged file gives empty or partial notes;
// the description keeps at most kMaxNotesLength characters.
inline constexpr std::size_t kMaxNotesLength = 4096;
ScenarioNotes ReadScenarioNotes(std::istream& in);
