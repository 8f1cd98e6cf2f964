/*
 * Reads objective lines from a file, writes them back, and makes the short value text shown for an
 * objective. Reading takes a whole line, splits off coordinates, value text and holder, and checks
 * each before going on to the optional holders by turn. The turn count comes from
 * turnState.lastTurn, which must therefore be set before the first objective is read.
 */
#include "kvb/src/Units/Forces.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/MessageNames.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/ForcesSectionTags.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// Value texts and holder tokens are read a word at a time up to this length.
constexpr std::size_t kLongestToken = 1023;

// Either opening bracket marks a word as part of a turn range.
bool HasRangeBracket(const std::string& token) { return token.find_first_of("[(") != std::string::npos; }

// The line's words with a line end of CR LF or LF and any trailing blanks left behind.
std::istringstream LineWords(std::istream& in) {
  std::string line;
  std::getline(in, line);
  const std::size_t end = line.find_last_not_of(" \t\r");
  // A line of blanks only gives npos and is erased whole, so it fails at the first number.
  line.erase(end == std::string::npos ? 0 : end + 1);
  return std::istringstream(line);
}

bool ReadToken(std::istream& words, std::string& token) {
  if (!(words >> token)) return false;
  // The rest of a longer word is dropped, since the stream has already passed it.
  if (token.size() > kLongestToken) token.resize(kLongestToken);
  return true;
}

// The value text and the holder token after it: a single value or a per-side pair stands
// alone; turn ranges run on as long as the words carry brackets.
bool ReadValueTextAndHolder(std::istream& words, std::string& valueText, std::string& holderToken) {
  std::string token;
  if (!ReadToken(words, token)) return false;
  // "50" and "10/20" stand alone. A word with both a slash and a bracket belongs to the turn
  // ranges.
  const bool standsAlone = IsInteger(token) || (token.find('/') != std::string::npos && !HasRangeBracket(token));
  if (standsAlone) {
    valueText = token;
    return ReadToken(words, holderToken);
  }
  while (HasRangeBracket(token)) {
    // The words "[1-3]5 [4-6]8 2" give the value text "[1-3]5 [4-6]8" and the holder "2". Each
    // word is joined with a blank, and the last blank is removed after the loop.
    valueText += token + " ";
    if (!ReadToken(words, token)) return false;
  }
  if (!valueText.empty()) valueText.pop_back();
  holderToken = token;
  return true;
}

}  // namespace

bool Forces::ReadObjective(std::istream& in) {
  FWN_TRACE_FUNCTION(TraceDepth::Detail);
  // The line is taken whole, so that a line that ends early never reads into the next.
  std::istringstream words = LineWords(in);
  int x = -1;
  int y = -1;
  int kind = 0;
  int flag = 0;
  words >> x >> y;
  // Lines of older files lack both numbers, so kind and flag keep their 0.
  if (heldFileVersion >= kObjectiveKindVersion) words >> kind >> flag;
  std::string valueText;
  std::string holderToken;
  const bool complete = !words.fail() && ReadValueTextAndHolder(words, valueText, holderToken);
  // A last line without a line end still passes, because getline then sets only the end-of-file
  // state. The empty reason leaves readErrorText as it was.
  if (!complete || !in) return RefuseObjectiveLine("");
  if (!AcceptFileHex(HexCoor(x, y))) return false;
  const std::string hex = "the objective at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  const int lastNation = Nations().NationCount() - 1;
  std::string why;
  // A holder of -1 is refused, which agrees with WriteObjectiveLines: it writes no line for an
  // objective whose holder is -1.
  const std::optional<int> holder = ParseIntInRange(holderToken, 0, lastNation, why);
  if (!holder) return RefuseObjectiveLine(hex + ": the holder " + why);
  const int turns = turnState.lastTurn;
  Objective& objective = objectives[x][y];
  // Comes before the parsing and before the holders by turn, which are stored at indexes up to
  // turns - 1.
  objective.Allocate(turns);
  if (!objective.ParseObjectiveValues(CharString(valueText), turns, kind)) {
    // A refused value text must not leave a half-filled objective on the hex.
    objective.Clear();
    return RefuseObjectiveLine(hex + ": invalid objective value(s) " + QuotedName(valueText));
  }
  objective.variant = flag != 0;
  objective.holder = *holder;
  objective.kind = kind;
  objective.valueText = CharString(valueText);
  // Holders by turn follow only on lines of a saved battle: then all n of them.
  std::string token;
  for (int turn = 0; turn < turns && words >> token; ++turn) {
    // Here -1 is allowed, unlike for the holder above: the writer puts it where no holder is
    // recorded for a turn.
    const std::optional<int> turnHolder = ParseIntInRange(token, -1, lastNation, why);
    if (!turnHolder) return RefuseObjectiveLine(hex + ": the holder of turn " + std::to_string(turn + 1) + " " + why);
    objective.holderByTurn[turn] = *turnHolder;
    // Skipping blanks shows whether another word follows. With 10 turns and 4 holders, the fourth
    // pass finds the end and refuses the line with "4 of the 10 turns". A line with no such
    // holders never enters the loop and is accepted.
    if (turn + 1 < turns && (words >> std::ws).eof()) {
      return RefuseObjectiveLine(hex + ": holders for " + std::to_string(turn + 1) + " of the " +
                                 std::to_string(turns) + " turns");
    }
  }
  return true;
}

// Answers false in every case, so that a reader can refuse and return in one statement. An empty
// reason keeps the text already recorded.
bool Forces::RefuseObjectiveLine(const std::string& why) {
  if (!why.empty()) readErrorText = CharString(why);
  ReadErrorMark = true;
  return false;
}

void Forces::WriteObjectiveLines(std::ostream& out) const {
  const int turns = turnState.lastTurn;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const Objective& objective = objectives.At(x, y);
      if (objective.holder == -1) continue;
      // The first value that is not 0 stands for both: 0 and 30 give 30.
      const int v = objective.value[0] != 0 ? objective.value[0] : objective.value[1];
      out << kObjectiveTag << ' ' << x << ' ' << y << ' ' << objective.kind << ' ' << (objective.variant ? 1 : 0) << ' ';
      // These kinds are written from the parsed number; the others repeat the text they were read
      // from, which keeps turn ranges whole.
      if (objective.kind == 1 || (objective.kind == 2 && !objective.perTurn)) out << v;
      else out << objective.valueText.str();
      out << ' ' << objective.holder;
      if (objective.valueMode == kValuePerSide) {
        for (int turn = 1; turn <= turns; ++turn) {
          // Turns beyond the recorded ones are filled with -1, because ReadObjective accepts
          // either no holders or one for every turn.
          const bool recorded = turn <= static_cast<int>(objective.holderByTurn.size());
          out << ' ' << (recorded ? objective.holderByTurn[turn - 1] : -1);
        }
      }
      out << '\n';
    }
  }
}

CharString Forces::ObjectiveValueText(const Objective& objective) const {
  int w0 = objective.value[0];
  int w1 = objective.value[1];
  // Values that change by turn are shown for the current turn, not from the base pair.
  if (objective.perTurn) {
    w0 = objective.Value(turnState.turn, 0);
    w1 = objective.Value(turnState.turn, 1);
  }
  const std::string first = std::to_string(w0);
  const std::string second = std::to_string(w1);
  switch (objective.kind) {
    case 0:
      if (objective.valueMode != kValueForBoth) {
        // The side the computer plays with fog of war does not show its own value.
        const int phasing = turnState.side;
        if (ControlMode(phasing) != kManualControl && IsAutomaticWithFow(phasing)) {
          // With values 10 and 20 this gives "?/20" when side 0 is phasing and "10/?" when side 1
          // is.
          return CharString(phasing == 0 ? "?/" + second : first + "/?");
        }
        // While side 0 is hidden, only side 1 as the phasing side gets a text; otherwise it is
        // empty.
        if (IsAutomaticWithFow(0)) return CharString(phasing == 1 ? "?/" + second : "");
        if (IsAutomaticWithFow(1) && phasing == 0) return CharString(first + "/?");
        return CharString(first + "/" + second);
      }
      return CharString(first);
    case 1:
      // The value is hidden when the side of the holder is played by the computer with fog of war.
      return IsAutomaticWithFow(Nations().NationSide(objective.holder)) ? CharString("?") : CharString(first);
    case 2:
      // The sign picks the form: -5 is shown as "5", while 5 is shown as "[5]" and 0 as "[0]".
      return w0 < 0 ? CharString(std::to_string(-w0)) : CharString("[" + first + "]");
    case 3:
      return CharString(first);
    default:
      return CharString("");
  }
}
