/*
 * Brings the engine up without a window and makes one title of the series the running one.
 * StartEngine detects the title, lets TakeTitle copy its row into the engine-wide values, then
 * sets the game home and prepares the logs before the first start-up line is written. With no
 * title found it returns a message instead.
 */
#include "kvb/src/Units/support/EngineStartUp.h"

#include <filesystem>
#include <system_error>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

constexpr const char* kCompany = "QJX LLC";

// The engine and path logs start empty; the computer opponent's last log is kept once.
void PrepareLogFiles(const std::string& home) {
  SetLogFolder(home);
  // The error code overloads do not throw on file system errors, so a log that is absent or cannot
  // be removed does not stop the start-up.
  std::error_code ignored;
  std::filesystem::remove(LogFilePath(LogDestination::EngineLog), ignored);
  std::filesystem::remove(LogFilePath(LogDestination::PathLog), ignored);
  const std::filesystem::path aiLog = LogFilePath(LogDestination::AiLog);
  if (std::filesystem::exists(aiLog, ignored)) {
    std::filesystem::rename(aiLog, aiLog.parent_path() / "ai.bak.log", ignored);  // replaces the older one
  }
}

void StartUpLine(const char* format, auto... values) {
  // The file and line are taken here, so every start-up line carries this position and not its
  // caller's.
  Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, __FILE__, __LINE__, "Application::InitInstance",
      format, values...);
}

std::string NoTitleMessage() {
  std::string codes;
  for (int position = 0; position < kTitleCodeCount; ++position) {
    codes += (position > 0 ? ", " : "") + std::string(TitleCode(position));
  }
  std::error_code ignored;
  return "No title of the series is installed: none of the programs " + codes + " is in the folder " +
         std::filesystem::current_path(ignored).string() + ".";
}

}  // namespace

void TakeTitle(int id) {
  const TitleRow& row = TitleRowOf(id);
  sideNames = {CharString(row.sideNames[0]), CharString(row.sideNames[1])};
  mapDecodingText = row.bindingText;
  engineVariant = row.engineVariant;
  artLayout = row.artLayout;
  gameId = id;
  titleSwitches = TitleSwitchesForEngineVariant(row.engineVariant);
  // Must follow the assignment from the engine variant, which would overwrite it; game ids 0 and 3
  // get the stakes whatever their variant gives.
  if (id == 0 || id == 3) titleSwitches.hasArcherStakes = true;
  engineManual = ManualFileName(row.engineVariant);
  NationTable& nations = Nations();
  // Clearing first lets a later call replace the nations of the earlier title instead of adding to
  // them.
  nations.Clear();
  for (const TitleNation& nation : row.nations) {
    const int index = nations.AddNation(nation.side, nation.name);
    nations.SetNationRed(index, nation.red);
    nations.SetNationGreen(index, nation.green);
    nations.SetNationBlue(index, nation.blue);
  }
}

std::optional<std::string> StartEngine() {
  ExeBaseName();
  companyKey = kCompany;
  const int id = DetectTitle();
  // Returns before TakeTitle, so the title values, the game home and the log files stay as they
  // were.
  if (id < 0) return NoTitleMessage();
  TakeTitle(id);
  std::error_code ignored;
  SetGameHome(std::filesystem::current_path(ignored).string());
  PrepareLogFiles(GameHome());
  StartUpLine("%s %s startup", LogProgramName().c_str(), kProgramVersion);
  StartUpLine("_Game is %s", kProgramCaption);
  StartUpLine("_GameHomeDirectory is %s", GameHome().c_str());
  StartUpLine("_loglevel is %d, _ai_loglevel is %d", _loglevel, _ai_loglevel);
  // Set after the line above, which therefore logs the level that was in force before.
  _loglevel = 1;
  return std::nullopt;
}
