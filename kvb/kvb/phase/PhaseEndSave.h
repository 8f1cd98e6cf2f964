#pragma once

#include <string>
#include <string_view>

// What the end of a phase saves.
enum class PhaseEndSave {
  None,
  BattleFile,    // the battle to its own file, in "Saves"
  PerTurnFiles,  // a new battle file for the phase in "Saves", and the computer's log beside it in "Logs"
};

// The state of the frame and the game that decides it.
struct PhaseEndSaveInput {
  bool autoSave = false;         // the option "save"
  bool automaticSide = false;    // the phasing side is under automatic computer control
  bool networkCaller = false;    // the host keeps the battle file
  bool replaying = false;
  bool noSpecialMode = true;     // no remote-play mode is on
  bool continuousMode = false;
  bool saveDisabled = false;  // the e-mail game forbids saving: the hand-over writes its own file
};

// A side the player commands saves the battle to its own file when "Auto Save" is on
// (not on a network caller's computer). An unattended game in continuous mode leaves one
// file per phase instead. A replay saves nothing: it plays a game recorded before, whose
// saves were made when it was played, and the battle's files must not change under it. An
// e-mail game whose saves are disabled has nothing to save at a phase end: its turn file is
// written when the turn is handed over.
PhaseEndSave ChoosePhaseEndSave(const PhaseEndSaveInput& input);

// The names of one phase's per-turn files; the battle goes to "Saves", the log to "Logs".
struct PerTurnFileNames {
  std::string battle;  // "<scenario>-<side>-<phase>-T<turn>.btl"
  std::string aiLog;   // "<scenario>-<side>-<phase>-T<turn>-AI.log"
};

// The scenario's, the side's and the phase's names come from files and other players: each
// becomes one plain part of a file name. Characters that separate folders or are not
// allowed in names on other systems (\ / : ? " < > | and control characters) become blanks,
// and a part is cut to kMaxNamePartLength characters, so a name stays in its folder and
// keeps its ending. Three parts with the turn and the log's ending stay within the 255
// bytes a file name may have.
inline constexpr std::size_t kMaxNamePartLength = 72;
std::string FileNamePart(std::string_view text);
// The turn is written with at least three digits ("T003").
PerTurnFileNames PerTurnFileNamesFor(std::string_view scenario, std::string_view side, std::string_view phase, int turn);
