#pragma once

#include <string>
#include <string_view>

#include "common/xmfc/XCData.h"
#include "kvb/src/remote/ModemMode.h"

// The folders, names and file dialogs of the game's files, and the paths derived from the
// names the player gives (on the command line or in a dialog).

inline constexpr const char* kScenariosFolder = "Scenarios";
inline constexpr const char* kSavesFolder = "Saves";

// What an Open or Save dialog offers for one kind of file.
struct GameFileType {
  const char* folder;
  const char* extension;    // without the full stop
  const char* defaultName;  // proposed in the folder
  const char* filter;       // description and pattern pairs, each ended by a bar
  bool binary;
};

// The style flags of the file dialogs: open asks for an existing file, save asks before
// replacing one; neither changes the current folder.
inline constexpr long kOpenDialogFlags = kFileMustExist | kFileNoChangeDir | kFileHideReadOnly;
inline constexpr long kSaveDialogFlags = kFileOverwritePrompt | kFileNoChangeDir | kFileHideReadOnly;

// The saved battle of each play mode: ".btl" alone and when recording, ".bte" by e-mail,
// ".btt" at one computer in turns, ".btx" (binary) in network play.
GameFileType BattleFileType(ModemMode mode);
GameFileType ScenarioFileType();
// A replay to play back, and a battle to record.
GameFileType ReplayFileType();
GameFileType RecordFileType();
GameFileType SnapshotFileType();

// The name a file dialog proposes: the folder, a separator and the file's name.
std::string DefaultDialogName(const GameFileType& type);

// Describes the file type to a file dialog with the style flags.
void DescribeFileType(XCData& data, const GameFileType& type, long flags);

// The name starts with the folder and a separator ('/' or '\'): "Saves/x.btl" is in
// "Saves", "MySavesGame.btl" and "Saves2/x.btl" are not.
bool IsInFolder(std::string_view name, std::string_view folder);

// The path of a scenario to open: a name with a folder of its own (or an absolute one) as
// it is, a plain name in "Scenarios". Backslashes count as separators.
std::string ScenarioPath(std::string_view name);

// The path of a saved battle named at start-up: a leading "Scenarios" folder is dropped,
// a name in "Saves" (or an absolute one) is kept, any other goes into "Saves".
std::string StartupBattlePath(std::string_view name);

// A campaign battle is kept under the start-up name with ".btc" after it.
std::string CampaignBattleName(std::string_view startupName);

// A name whose extension starts with ".bt" is a saved battle (in "Saves"); any other
// is a scenario (in "Scenarios").
bool IsBattleFileName(std::string_view name);
// The path of a file a file list shows by its name alone.
std::string ListedFilePath(std::string_view name);
