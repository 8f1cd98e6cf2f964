#include "kvb/src/Units/state/Objective.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/platform/MessageSink.h"

namespace {

constexpr const char* kInvalidValues = "Invalid objective value(s)";
constexpr const char* kInvalidTurns = "Invalid turn value(s)";
constexpr const char* kInvalidInput = "Invalid input";

bool RefuseValues(const std::string& what) {
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdObjectiveValue, FWN_HERE, "%s: %s", kInvalidValues,
      what.c_str());
  ShowMessage(kInvalidValues, kInvalidInput);
  return false;
}

bool EndsWithBracket(const std::string& token) {
  return !token.empty() && (token.back() == ']' || token.back() == ')');
}

// Reads a range token "a-b[c/d]" or "a-b(c/d)"; the number of fields read.
int ScanRange(const std::string& token, int (&fields)[4], bool twoValues) {
  const char* square = twoValues ? "%d-%d[%d/%d]" : "%d-%d[%d]";
  const char* round = twoValues ? "%d-%d(%d/%d)" : "%d-%d(%d)";
  const int wanted = twoValues ? 4 : 3;
  int read = std::sscanf(token.c_str(), square, &fields[0], &fields[1], &fields[2], &fields[3]);
  if (read != wanted) read = std::sscanf(token.c_str(), round, &fields[0], &fields[1], &fields[2], &fields[3]);
  return read;
}

}  // namespace

void Objective::Allocate(int turns) {
  FWN_TRACE_FUNCTION(TraceDepth::Detail);
  const std::size_t size = turns > 0 ? static_cast<std::size_t>(turns) : 0;
  holderByTurn.resize(size, -1);
  for (std::vector<int>& values : valuesByTurn) values.resize(size, 0);
}

void Objective::Clear() { *this = Objective(); }

void Objective::ResetHolding() {
  holder = -1;
  kind = kNoObjectiveKind;
  variant = false;
  perTurn = false;
  value = {};
}

bool Objective::CheckTurnRange(int first, int last, int covered, int turns) {
  if (first == covered + 1 && last >= first && last <= turns) return true;
  ShowMessage(kInvalidTurns, kInvalidInput);
  return false;
}

bool Objective::ParseObjectiveValues(const CharString& text, int turns, int& parsedKind) {
  const int size = turns > 0 ? turns : 0;
  for (std::vector<int>& values : valuesByTurn) {
    if (static_cast<int>(values.size()) < size) values.resize(size, 0);
  }
  int mode = kValueNotGiven;
  bool givesRanges = false;
  int covered = 0;
  std::istringstream tokens(text.str());
  std::string token;
  while (tokens >> token) {
    int fields[4] = {};
    int tokenMode = kValueNotGiven;
    if (ScanRange(token, fields, true) == 4 && EndsWithBracket(token)) {
      const auto [first, last, side0, side1] = fields;
      if (parsedKind != 0 || side0 < 0 || side1 < 0) return RefuseValues(token);
      if (!CheckTurnRange(first, last, covered, turns)) return false;
      for (int turn = first; turn <= last; ++turn) {
        valuesByTurn[0][turn - 1] = side0;
        valuesByTurn[1][turn - 1] = side1;
      }
      covered = last;
      value = {};
      givesRanges = true;
      tokenMode = kValuePerSide;
    } else if (ScanRange(token, fields, false) == 3 && EndsWithBracket(token)) {
      const auto [first, last, both, unused] = fields;
      if ((parsedKind != 0 && parsedKind != 2) || both < 0) return RefuseValues(token);
      if (!CheckTurnRange(first, last, covered, turns)) return false;
      for (int turn = first; turn <= last; ++turn) valuesByTurn[0][turn - 1] = valuesByTurn[1][turn - 1] = both;
      covered = last;
      value = {};
      givesRanges = true;
      tokenMode = kValueForBoth;
    } else if (std::sscanf(token.c_str(), "%d/%d", &fields[0], &fields[1]) == 2 && std::isdigit(static_cast<unsigned char>(token.back()))) {
      if (parsedKind != 0 || fields[0] < 0 || fields[1] < 0 || (fields[0] == 0 && fields[1] == 0))
        return RefuseValues(token);
      value = {fields[0], fields[1]};
      covered = turns;
      tokenMode = kValuePerSide;
    } else if (IsInteger(token)) {
      int single = std::atoi(token.c_str());
      if (parsedKind == 0 && single < 0) {
        parsedKind = 1;
        single = -single;
      } else if (parsedKind == 1 || parsedKind == 2) {
        if (single < 0 && parsedKind != 2) return RefuseValues(token);
      } else if (parsedKind != 0) {
        return RefuseValues(token);
      }
      value = {single, single};
      covered = turns;
      tokenMode = kValueForBoth;
    } else {
      const int read = std::sscanf(token.c_str(), "%d", &fields[0]);
      Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdObjectiveValue, FWN_HERE,
          "expected %d assignments, but %d fields were assigned: %s", 3, read < 0 ? 0 : read, token.c_str());
      ShowMessage(kInvalidValues, kInvalidInput);
      return false;
    }
    if (mode == kValueNotGiven) mode = tokenMode;
    else if (tokenMode != mode) return RefuseValues(text.str());
  }
  valueMode = mode;
  perTurn = givesRanges;
  if (covered != turns) return RefuseValues(text.str());
  return true;
}

int Objective::Value(int turn) const { return Value(turn, 0); }

int Objective::Value(int turn, int side) const {
  FunctionTrace trace(TraceDepth::ObjectiveValue, __FILE__, __LINE__, "Objective::Value");
  if (holder == -1 || side < 0 || side > 1) return 0;
  if (value[side] != 0) return value[side];
  const std::vector<int>& values = valuesByTurn[side];
  if (turn < 1 || turn > static_cast<int>(values.size())) return 0;
  return values[turn - 1];
}
