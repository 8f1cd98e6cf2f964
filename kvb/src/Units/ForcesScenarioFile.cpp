// The header, the closing section and the reading and writing procedures of scenario
// and battle files. The section lines are in ForcesSections.cpp.

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "common/addons/Logging.h"
#include "common/addons/SkipLine.h"
#include "common/addons/StartupValues.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The largest supply points of a nation and loss total of a side that a file may give: the
// victory count and the scaling of supply by guns multiply and add them in 32 bits.
constexpr int kMaxSupplyPoints = 1000000;
constexpr int kMaxLossTotal = 100000000;

// The text of a read value outside its bounds.
std::string OutOfRange(const char* what, int value, int lowest, int highest) {
  return std::string("the ") + what + " " + std::to_string(value) + " is outside " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

constexpr int kScaleSwitchVersion = 8;
constexpr int kSecondNationValuesVersion = 14;
constexpr int kShipLossesVersion = 15;
constexpr int kSideStatePointsVersion = 3;
// Version 1 files hold exactly nine postures and no end mark.
constexpr int kFirstVersionPostureCount = 9;
constexpr int kListEnd = -1;
constexpr int kScriptRollSides = 100;

// Reads up to `count` values of a list that ends at -1. A full list is followed by its
// -1 from version 2 on, which is read and dropped. Values not read keep theirs.
void ReadEndedList(std::istream& in, std::span<int> values, int count, bool endAfterFullList) {
  for (int i = 0; i < count; ++i) {
    int value = 0;
    if (!ReadIntField(in, value) || value == kListEnd) return;
    values[i] = value;
  }
  int end = 0;
  if (endAfterFullList) ReadIntField(in, end);
}

// Line 15 holds the automatic defensive fire levels side by side (infantry then artillery
// of side 0, then of side 1); the game object keeps them arm by arm.
constexpr std::array<std::size_t, 4> kAutoDefensiveFireFileOrder = {0, 2, 1, 3};

bool HasAutoDefensiveFireLine(int version) {
  const int firstVersion = engineVariant == kFirstEngineVariant ? 4 : 10;
  return version >= firstVersion;
}

// Names read from a file are kept with their folder ("Maps/Field.map"). Older files
// separate the folder with a backslash; on this system the separator is '/'. An
// absolute name is kept as it is, so that opening it refuses it as absolute.
CharString StoredFileName(const CharString& folder, const CharString& name) {
  std::string path = name.str();
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string prefix = folder.str() + "/";
  if (path.empty() || path.starts_with(prefix) || path.starts_with('/')) return CharString(path.c_str());
  return CharString((prefix + path).c_str());
}

// The name as the file writes it: without the folder the reader put in front.
std::string WrittenFileName(const CharString& folder, const CharString& stored) {
  const std::string path = stored.str();
  const std::string prefix = folder.str() + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

CharString ReadNameLine(std::istream& in, const CharString& folder) {
  CharString name;
  name.ReadLine(in, '\n');
  return StoredFileName(folder, name);
}

// The failures of the files a scenario names, each its kind's line and its reason's line,
// told on one line: "Map open file error: Maps/Field.map: no such file; OOB read error: ...".
std::string DataFileFailuresOnOneLine(const std::string& failures) {
  std::istringstream lines(failures);
  std::string told;
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (count > 0) told += count % 2 == 1 ? ": " : "; ";
    told += line;
    ++count;
  }
  return told;
}

void WriteEndedList(std::ostream& out, std::span<const int> values) {
  for (const int value : values) out << value << ' ';
  out << kListEnd << ' ' << '\n';
}

}  // namespace

bool Forces::ReadScenario(std::istream& file, bool upgrade) {
  ResetGameState();
  readErrorText = "";
  // The lines are counted here, so that every refusal of the file names its line.
  ReadErrorMark = false;
  CountingStreamBuffer lines(*file.rdbuf());
  std::istream in(&lines);
  in.imbue(file.getloc());
  if (!ReadScenarioHead(in)) return RefuseScenarioLine(in, lines);
  // The map, the order of battle and the parameter file are named on three lines; the reason
  // names those lines, then each file that does not read and why.
  CharString errorText;
  if (!Read(errorText)) {
    const int lastName = lines.PreviousCharacterLine();
    readErrorText = ("lines " + std::to_string(lastName - 2) + " to " + std::to_string(lastName) + ": " +
                     DataFileFailuresOnOneLine(errorText.str()))
                        .c_str();
    return false;
  }
  if (!ReadScenarioBody(in)) return RefuseScenarioLine(in, lines);
  if (upgrade) heldFileVersion = kCurrentBattleVersion;
  return true;
}

bool Forces::RefuseScenarioLine(const std::istream& in, const CountingStreamBuffer& lines) {
  std::string reason = readErrorText.str();
  if (reason.empty()) reason = in.eof() ? "the file ends early" : "a value is missing or not valid";
  readErrorText = ("line " + std::to_string(lines.ErrorLine()) + ": " + reason).c_str();
  return false;
}

// The header, the loss and victory lines and the names of the files the game needs.
bool Forces::ReadScenarioHead(std::istream& in) {
  ScenarioHeader header;
  std::string why;
  const bool headerRead = ReadScenarioHeader(in, header, why);
  fileVersionAsRead = header.version;
  heldFileVersion = header.version;
  if (!headerRead) {
    readErrorText = CharString(why);
    return false;
  }
  title = header.title;
  turnState = header.turnState;
  const int version = heldFileVersion;
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < kLossKindCount - 1; ++kind) ReadIntField(in, lossPoints.bySide[kind][side]);
  }
  if (version >= kScaleSwitchVersion) ReadIntField(in, scaleSwitch);
  for (int& threshold : victoryThresholds) ReadIntField(in, threshold);
  SkipLine(in);
  mapFileName = ReadNameLine(in, mapsFolder);
  oobFileName = ReadNameLine(in, oobsFolder);
  pdtFileName = ReadNameLine(in, dataFolder);
  return !in.fail();
}

// The file after the names of its map, order of battle and parameter file.
bool Forces::ReadScenarioBody(std::istream& in) {
  const int version = heldFileVersion;
  const int nations = Nations().NationCount();
  const bool endAfterFullList = version > kFirstFileVersion;
  ReadEndedList(in, aiPosture, version == kFirstFileVersion ? kFirstVersionPostureCount : nations, endAfterFullList);
  if (version >= kSecondNationValuesVersion) ReadEndedList(in, secondNationValues, nations, endAfterFullList);
  groundState = kUnfrozenGround;
  ReadUnsignedField(in, aiFlags);
  ReadIntField(in, advantage);
  std::uint32_t ruleWord = ruleFlags.Word();
  ReadUnsignedField(in, ruleWord);
  ruleFlags = OptionalRules(ruleWord);
  ReadIntField(in, groundState);
  ReadIntField(in, weatherPeriod);
  if (in.fail()) return false;
  ReadEndedList(in, supplyPoints, nations, endAfterFullList);
  if (!SupplyPointsInRange() || !ReadSideState(in)) return false;
  if (HasAutoDefensiveFireLine(version)) {
    for (const std::size_t level : kAutoDefensiveFireFileOrder) ReadIntField(in, autoDefensiveFire[level]);
  }
  return ReadSections(in) && ReadAiScripts(in);
}

bool Forces::ReadSections(std::istream& in) {
  int tag = 0;
  while (ReadIntField(in, tag) && tag != 0) {
    if (!ReadSection(in, tag)) return false;
  }
  return true;
}

bool Forces::ReadScenarioKeepingGame(std::istream& file, bool upgrade, bool battle) {
  std::stringstream saved;
  WriteBattle(saved);
  const int held = heldFileVersion;
  const int asRead = fileVersionAsRead;
  const CharString savedReadError = readErrorText;
  const auto setAside = gunSupplySetAside;  // the file does not carry it
  // The later sections go on counting the lines from where the game's sections ended.
  CountingStreamBuffer lines(*file.rdbuf());
  std::istream in(&lines);
  in.imbue(file.getloc());
  if (ReadScenario(in, upgrade)) {
    if (!battle || ReadLaterSections(in)) return true;
    RefuseScenarioLine(in, lines);
  }
  // Put the previous game back; its own reasons must not hide the failed read's. The
  // later sections are read again too: they name items of the order of battle read back.
  const CharString failure = readErrorText;
  if (!ReadScenario(saved, false) || !ReadLaterSections(saved)) {
    Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileData, FWN_HERE,
        "the game open before a failed read could not be put back whole: %s", readErrorText.c_str());
  }
  heldFileVersion = held;
  fileVersionAsRead = asRead;
  gunSupplySetAside = setAside;
  readErrorText = failure.Length() > 0 ? failure : savedReadError;
  return false;
}

bool Forces::OpenScenario(std::istream& in) {
  // A scenario that does not read leaves the game that was open as it was.
  if (!ReadScenarioKeepingGame(in, true, false)) return false;
  exitedUnits.Clear();
  eliminatedUnits.Clear();
  const int roll = RollDie(kScriptRollSides, Draw::General);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < aiScripts.size(); ++i) {
    sum += aiScripts[i].weight;
    if (static_cast<std::uint32_t>(roll) <= sum) {
      chosenAiScript = static_cast<int>(i);
      break;
    }
  }
  for (std::size_t i = 0; i < aiScripts.size(); ++i) {
    if (static_cast<int>(i) != chosenAiScript) aiScripts[i].orders.Clear();
  }
  return true;
}

bool Forces::WriteBattle(std::ostream& out) const {
  WriteHeader(out);
  WriteUnitLines(out);
  WriteSections(out);
  out << "0\n";
  WriteAiScripts(out);
  if (!out.good()) return false;
  WriteLaterSections(out);
  return out.good();
}

void Forces::WriteLaterSections(std::ostream& /*out*/) const {}

bool Forces::ReadLaterSections(std::istream& /*in*/) { return true; }

void Forces::WriteHeader(std::ostream& out) const {
  out << kCurrentBattleVersion << '\n' << title << '\n';
  turnState.Write(out);
  out << '\n';
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < kLossKindCount - 1; ++kind) out << (kind > 0 ? " " : "") << lossPoints.bySide[kind][side];
    out << '\n';
  }
  out << scaleSwitch;
  for (const int threshold : victoryThresholds) out << ' ' << threshold;
  out << '\n'
      << WrittenFileName(mapsFolder, mapFileName) << '\n'
      << WrittenFileName(oobsFolder, oobFileName) << '\n'
      << WrittenFileName(dataFolder, pdtFileName) << '\n';
  const std::size_t nations = static_cast<std::size_t>(Nations().NationCount());
  WriteEndedList(out, std::span<const int>(aiPosture).first(nations));
  WriteEndedList(out, std::span<const int>(secondNationValues).first(nations));
  out << aiFlags << ' ' << advantage << ' ' << ruleFlags.Word() << ' ' << groundState << ' ' << weatherPeriod << '\n';
  for (std::size_t nation = 0; nation < nations; ++nation) out << supplyPoints[nation] << ' ';
  out << kListEnd << '\n';
  WriteSideState(out);
  for (const std::size_t level : kAutoDefensiveFireFileOrder) {
    out << (level != kAutoDefensiveFireFileOrder.front() ? " " : "") << autoDefensiveFire[level];
  }
  out << '\n';
}

bool Forces::ReadSideState(std::istream& in) {
  std::string why;
  if (!ParseSideState(in, lossCounts, lossPoints, why)) {
    if (!why.empty()) readErrorText = why.c_str();
    return false;
  }
  return true;
}

bool Forces::ParseSideState(std::istream& in, LossTotals& counts, LossTotals& points, std::string& why) const {
  const int version = heldFileVersion;
  LossTotals readCounts = counts;
  LossTotals readPoints = points;
  const auto readKinds = [&](LossTotals& totals, int firstKind, int endKind) {
    for (int kind = firstKind; kind < endKind; ++kind) {
      for (int side = 0; side < 2; ++side) ReadIntField(in, totals.bySide[kind][side]);
    }
  };
  const int ships = static_cast<int>(LossKind::Ships);
  readKinds(readCounts, 0, ships);
  if (version >= kShipLossesVersion) readKinds(readCounts, ships, kLossKindCount);
  if (version >= kSideStatePointsVersion) readKinds(readPoints, 0, ships);
  if (version >= kShipLossesVersion) readKinds(readPoints, ships, kLossKindCount);
  if (in.fail()) return false;
  for (const LossTotals* totals : {&readCounts, &readPoints}) {
    for (const auto& kind : totals->bySide) {
      for (const int value : kind) {
        if (value < -kMaxLossTotal || value > kMaxLossTotal) {
          why = OutOfRange("loss total", value, -kMaxLossTotal, kMaxLossTotal);
          return false;
        }
      }
    }
  }
  counts = readCounts;
  points = readPoints;
  return true;
}

bool Forces::SupplyPointsInRange() {
  const std::string why = SupplyPointsError(supplyPoints);
  if (!why.empty()) readErrorText = why.c_str();
  return why.empty();
}

std::string Forces::SupplyPointsError(std::span<const int> points) {
  for (const int value : points) {
    if (value < -kMaxSupplyPoints || value > kMaxSupplyPoints) {
      return OutOfRange("supply points", value, -kMaxSupplyPoints, kMaxSupplyPoints);
    }
  }
  return {};
}

void Forces::WriteSideState(std::ostream& out) const {
  const char* separator = "";
  for (const LossTotals* totals : {&lossCounts, &lossPoints}) {
    for (const auto& bySide : totals->bySide) {
      for (const int value : bySide) {
        out << separator << value;
        separator = " ";
      }
    }
  }
  out << '\n';
}

bool Forces::ReadAiScripts(std::istream& in) {
  int count = 0;
  int chosen = 0;
  in >> count >> chosen;
  if (in.fail()) return false;
  if (count < 1) {
    readErrorText = ("the script count " + std::to_string(count) + " is not 1 or more").c_str();
    return false;
  }
  if (chosen < 0 || chosen >= count) {
    readErrorText = ("the chosen script " + std::to_string(chosen) + " is not one of the " + std::to_string(count) +
                     " scripts")
                        .c_str();
    return false;
  }
  SkipLine(in);
  // Scripts are added as they read, so a count that the file does not back up costs nothing.
  aiScripts.clear();
  for (int i = 0; i < count; ++i) {
    AiScript& script = aiScripts.emplace_back();
    if (!script.Read(in, *orderOfBattle, heldFileVersion)) return false;
    script.ClampToMap(grid.Width(), grid.Height());
    if (script.name.Length() == 0) script.name = AiScriptName(i);
    if (heldFileVersion < kAiScriptWeightVersion) script.weight = static_cast<std::uint32_t>(100 / count);
  }
  chosenAiScript = chosen;
  return true;
}

void Forces::WriteAiScripts(std::ostream& out) const {
  out << aiScripts.size() << ' ' << chosenAiScript << '\n';
  for (const AiScript& script : aiScripts) script.Write(out, *orderOfBattle);
}
