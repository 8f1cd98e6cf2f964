/*
 * Holds what an objective is worth and parses the text that says so. ParseObjectiveValues splits
 * the text at white space and tries each word as a range, a pair and a single number, filling
 * either the fixed values or the per-turn lists. Value reads them back, fixed values first, and
 * needs a holder to give anything but 0. Parsing stores as it goes, so the values count only after
 * a true result.
 */
#include "kvb/src/Units/state/Objective.h"

#include <optional>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/platform/MessageSink.h"
#include "kvb/src/Units/support/NumberText.h"

namespace {

constexpr const char* kInvalidValues = "Invalid objective value(s)";
constexpr const char* kInvalidTurns = "Invalid turn value(s)";
constexpr const char* kInvalidInput = "Invalid input";

// The result is false in every case, so that a parsing step can refuse and leave in one statement.
bool RefuseValues(const std::string& what) {
  Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdObjectiveValue, FWN_HERE, "%s: %s", kInvalidValues,
      what.c_str());
  ShowMessage(kInvalidValues, kInvalidInput);
  return false;
}

// Reads a range token "a-b[c/d]" or "a-b(c/d)" (with one value: "a-b[c]"), the whole
// token and nothing else; false for any other form.
bool ScanRange(const std::string& token, int (&fields)[4], bool twoValues) {
  NumberScanner scan(token);
  if (!(scan.Number(fields[0]) && scan.OneOf("-") && scan.Number(fields[1]) && scan.OneOf("[(") &&
        scan.Number(fields[2]))) {
    return false;
  }
  // A word such as "1-4[5]" fails here for want of a slash, and the caller then tries the form
  // with one value.
  if (twoValues && !(scan.OneOf("/") && scan.Number(fields[3]))) return false;
  return scan.OneOf("])") && scan.AtEnd();
}

// Reads a per-side pair "c/d", the whole token.
bool ScanPair(const std::string& token, int (&fields)[4]) {
  NumberScanner scan(token);
  return scan.Number(fields[0]) && scan.OneOf("/") && scan.Number(fields[1]) && scan.AtEnd();
}

// Values beyond this are refused, so that a value can always be negated (a capture
// does), shown and summed over the map and the turns.
bool IsValueInRange(int value) { return value >= -kMaxObjectiveValue && value <= kMaxObjectiveValue; }

}  // namespace

// Entries that remain keep their contents: going from 10 to 12 turns adds only turns 11 and 12. A
// negative count acts as 0.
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

// With turns 1 to 4 covered out of 10, "5-10" passes, while "6-10" leaves a gap and "4-10"
// overlaps.
bool Objective::CheckTurnRange(int first, int last, int covered, int turns) {
  if (first == covered + 1 && last >= first && last <= turns) return true;
  ShowMessage(kInvalidTurns, kInvalidInput);
  return false;
}

// parsedKind goes in as the kind read so far, which decides the forms allowed, and may come back
// changed from 0 to 1.
bool Objective::ParseObjectiveValues(const CharString& text, int turns, int& parsedKind) {
  const int size = turns > 0 ? turns : 0;
  // The lists must reach the last turn before a range is stored, since the loops below index them
  // by turn - 1.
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
    if (ScanRange(token, fields, true)) {
      const auto [first, last, side0, side1] = fields;
      if (parsedKind != 0 || side0 < 0 || side1 < 0 || !IsValueInRange(side0) || !IsValueInRange(side1)) {
        return RefuseValues(token);
      }
      if (!CheckTurnRange(first, last, covered, turns)) return false;
      for (int turn = first; turn <= last; ++turn) {
        valuesByTurn[0][turn - 1] = side0;
        valuesByTurn[1][turn - 1] = side1;
      }
      covered = last;
      // A fixed value left from before would hide the turn ranges, because Value prefers any fixed
      // value that is not 0.
      value = {};
      givesRanges = true;
      tokenMode = kValuePerSide;
    } else if (ScanRange(token, fields, false)) {
      const auto [first, last, both, unused] = fields;
      // Ranges with one value also suit kind 2; those with a value per side are for kind 0 alone.
      if ((parsedKind != 0 && parsedKind != 2) || both < 0 || !IsValueInRange(both)) return RefuseValues(token);
      if (!CheckTurnRange(first, last, covered, turns)) return false;
      for (int turn = first; turn <= last; ++turn) valuesByTurn[0][turn - 1] = valuesByTurn[1][turn - 1] = both;
      covered = last;
      value = {};
      givesRanges = true;
      tokenMode = kValueForBoth;
    } else if (ScanPair(token, fields)) {
      // "0/0" is refused, but one side may be 0, as in "10/0".
      if (parsedKind != 0 || fields[0] < 0 || fields[1] < 0 || (fields[0] == 0 && fields[1] == 0) ||
          !IsValueInRange(fields[0]) || !IsValueInRange(fields[1])) {
        return RefuseValues(token);
      }
      value = {fields[0], fields[1]};
      // A fixed value holds for the whole scenario, so it counts as covering every turn in the
      // final check.
      covered = turns;
      tokenMode = kValuePerSide;
    } else if (IsInteger(token)) {
      const std::optional<int> parsed = ParseNumber<int>(token);
      if (!parsed || !IsValueInRange(*parsed)) return RefuseValues(token);
      int single = *parsed;
      // For kind 0, "-12" gives kind 1 with the value 12 for both sides.
      if (parsedKind == 0 && single < 0) {
        parsedKind = 1;
        single = -single;
      } else if (parsedKind == 1 || parsedKind == 2) {
        // Only kind 2 keeps a negative number as it stands.
        if (single < 0 && parsedKind != 2) return RefuseValues(token);
      } else if (parsedKind != 0) {
        return RefuseValues(token);
      }
      value = {single, single};
      covered = turns;
      tokenMode = kValueForBoth;
    } else {
      NumberScanner scan(token);
      const int read = scan.Number(fields[0]) ? 1 : 0;
      Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdObjectiveValue, FWN_HERE,
          "expected %d assignments, but %d fields were assigned: %s", 3, read, token.c_str());
      ShowMessage(kInvalidValues, kInvalidInput);
      return false;
    }
    // The first word sets the mode for the rest, so "1-4[5/2] 5-10[3]" is refused.
    if (mode == kValueNotGiven) mode = tokenMode;
    else if (tokenMode != mode) return RefuseValues(text.str());
  }
  valueMode = mode;
  perTurn = givesRanges;
  // Ranges that stop early are refused here: "1-4[5]" covers 4 turns of a 10-turn scenario. A text
  // without words covers none.
  if (covered != turns) return RefuseValues(text.str());
  return true;
}

int Objective::Value(int turn) const { return Value(turn, 0); }

int Objective::Value(int turn, int side) const {
  FunctionTrace trace(TraceDepth::ObjectiveValue, __FILE__, __LINE__, "Objective::Value");
  if (holder == -1 || side < 0 || side > 1) return 0;
  // A fixed value of 0 is the sign to look in the per-turn list.
  if (value[side] != 0) return value[side];
  const std::vector<int>& values = valuesByTurn[side];
  if (turn < 1 || turn > static_cast<int>(values.size())) return 0;
  return values[turn - 1];
}
