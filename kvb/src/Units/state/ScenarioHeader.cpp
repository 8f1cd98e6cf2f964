#include "kvb/src/Units/state/ScenarioHeader.h"

#include <algorithm>
#include <istream>
#include <sstream>

#include "common/addons/SkipLine.h"
#include "kvb/src/Units/state/GameDateTime.h"

namespace {

std::string ReadWholeLine(std::istream& in) {
  CharString line;
  line.ReadLine(in, '\n');
  return in ? line.str() : std::string();
}

// The leading integer of a line, with the rest of the line dropped; none at the end of
// the file or when the line starts otherwise.
bool ReadLeadingCount(std::istream& in, int& count) {
  std::istringstream line(ReadWholeLine(in));
  return in && static_cast<bool>(line >> count);
}

void SkipLines(std::istream& in, int count) {
  for (int i = 0; i < count && in.good(); ++i) SkipLine(in);
}

}  // namespace

bool ReadScenarioHeader(std::istream& in, ScenarioHeader& header, std::string& why) {
  header = ScenarioHeader();
  in >> header.version;
  if (in.fail()) {
    why = in.eof() ? "the file is empty" : "the file does not begin with its version";
    return false;
  }
  if (!IsReadableFileVersion(header.version)) {
    why = "the file version " + std::to_string(header.version) + " is not one of " +
          std::to_string(kFirstFileVersion) + " to " + std::to_string(kCurrentBattleVersion);
    return false;
  }
  SkipLine(in);
  header.title.ReadLine(in, '\n');
  std::string title = header.title.str();
  std::replace(title.begin(), title.end(), '|', ' ');
  header.title = title.c_str();
  if (header.turnState.Read(in, why).fail()) {
    if (!why.empty()) why = "the turn line: " + why;
    return false;
  }
  if (header.turnState.turn < 0) header.turnState.turn = 0;
  return true;
}

// Every section line starts with its tag, and the tags are not 0; lines that carry on a
// record start with a blank. So the first line that is "0" alone ends the sections.
ScenarioNotes ReadScenarioNotes(std::istream& in) {
  ScenarioNotes notes;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "0") break;
  }
  int scripts = 0;
  if (!ReadLeadingCount(in, scripts)) return notes;
  for (int i = 0; i < scripts && in.good(); ++i) {
    int orders = 0;
    if (!ReadLeadingCount(in, orders)) return notes;
    SkipLines(in, orders);
  }
  notes.designer = ReadWholeLine(in).c_str();
  std::string description;
  while (description.size() < kMaxNotesLength && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!description.empty()) description += ' ';
    description += line;
  }
  if (description.size() > kMaxNotesLength) description.resize(kMaxNotesLength);
  notes.description = description.c_str();
  return notes;
}
