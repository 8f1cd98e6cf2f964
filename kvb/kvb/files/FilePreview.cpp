/*
 * Reads the title, the number of turns and the notes of a scenario or battle file for display.
 * ReadListedFilePreview opens the file and passes it to ReadFilePreview, which takes the stream
 * strictly forwards: the section header where the mode has one, then the scenario header, then the
 * notes. Each early return hands back what has been filled in so far.
 */
#include "kvb/kvb/files/FilePreview.h"

#include <fstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/SkipLine.h"
#include "kvb/kvb/files/GameFileNames.h"
#include "kvb/src/Units/state/ScenarioHeader.h"

namespace {

bool StartsWithSectionHeader(ModemMode mode, bool newScenario) {
  return !newScenario && (mode == ModemMode::PlayByEmail || mode == ModemMode::HotSeat);
}

// Reads the e-mail section header line and the state line after it; true when the game
// is scrambled.
bool ReadSectionHeader(std::istream& in) {
  std::string first;
  std::getline(in, first);
  // Where the stream does not translate CR LF, getline leaves the CR on the line and the
  // comparisons below would fail.
  if (!first.empty() && first.back() == '\r') first.pop_back();
  SkipLine(in);
  return first == "----- PEMX Header -----" || first == "----- PEMY Header -----";
}

}  // namespace

FilePreview ReadFilePreview(std::istream& in, ModemMode mode, bool newScenario) {
  FilePreview preview;
  if (mode == ModemMode::NetworkHost && !newScenario) return preview;
  // The order of the && matters: ReadSectionHeader consumes two lines, so it may run only for
  // files that start with them. Elsewhere it would swallow the beginning of the scenario header.
  const bool encrypted = StartsWithSectionHeader(mode, newScenario) && ReadSectionHeader(in);
  if (encrypted) {
    preview.title = kEncryptedTitle;
    return preview;
  }
  ScenarioHeader header;
  std::string why;
  // A failed read is acted on only after the title has been taken, so a header with a readable
  // version still shows its title when the rest of it fails.
  const bool read = ReadScenarioHeader(in, header, why);
  if (!IsReadableFileVersion(header.version)) return preview;
  preview.title = header.title.str();
  if (!read) return preview;
  preview.turns = std::to_string(header.turnState.lastTurn);
  if (!newScenario) return preview;
  const ScenarioNotes notes = ReadScenarioNotes(in);
  preview.designer = notes.designer.str();
  preview.description = ExpandLineBreaks(notes.description.str());
  return preview;
}

FilePreview ReadListedFilePreview(const std::string& name, ModemMode mode, bool newScenario) {
  if (name.empty()) return {};
  const std::string path = ListedFilePath(name);
  std::ifstream in(LocateFile(path).value_or(path));
  if (!in) return {};
  return ReadFilePreview(in, mode, newScenario);
}
