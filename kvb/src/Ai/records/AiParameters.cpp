#include "kvb/src/Ai/records/AiParameters.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "kvb/src/Units/ForcesTables.h"
#include "kvb/src/Units/mapfile/MapFileFormat.h"
#include "kvb/src/Units/support/NumberText.h"

namespace {

// No distance reaches past the largest map.
constexpr int kMaxAiDistance = kMaxMapSide;

struct AiParameterRule {
  int index;
  int defaultValue;
  int low;
  int high;
};

// Every parameter in the order "Data/main.ai" gives them, with its default and the values
// the file may give it; the file's short form stops after the first 25, the long form has
// all. Distances run from 0 to the largest map side, except the proximity range, which runs
// from 1 (at 0 every hex would stand next to the enemy) to what the grids' bytes bound;
// percentages run from 0 to 100; the switch is 0 or 1. Values nothing reads take the
// distances' range.
constexpr std::array<AiParameterRule, kAiParameterCount> kFileOrder = {{
    {0, 2, 0, kMaxAiDistance},                          // not used
    {1, 4, 0, kMaxAiDistance},                          // not used
    {kAiProximityRange, 20, 1, kMaxProximityRange},     // scaled distance
    {4, 2, 0, kMaxAiDistance},                          // not used
    {5, 300, 0, kMaxAiDistance},                        // not used
    {kAiBaseRange, 5, 0, kMaxAiDistance},               // scaled distance
    {kAiAreaDistanceCap, 10, 0, kMaxAiDistance},        // scaled distance
    {kAiSkipFirePercent, 80, 0, kFullPercentage},           // percentage
    {kAiWagonStandOff, 5, 0, kMaxAiDistance},           // distance
    {kAiSpentMountedPercent, 50, 0, kFullPercentage},       // percentage
    {kAiSpentPercent, 40, 0, kFullPercentage},              // percentage
    {kAiSpentGunsPercent, 50, 0, kFullPercentage},          // percentage
    {12, 10, 0, kMaxAiDistance},                        // not used
    {13, 10, 0, kMaxAiDistance},                        // not used
    {kAiFormationRange, 6, 0, kMaxAiDistance},          // scaled distance
    {kAiChargeRange, 4, 0, kMaxAiDistance},             // scaled distance
    {16, 6, 0, kMaxAiDistance},                         // not used
    {kAiCloseFormationRange, 4, 0, kMaxAiDistance},     // scaled distance
    {kAiDistanceLimit2, 10, 0, kMaxAiDistance},         // scaled distance, Side A
    {kAiDistanceLimit2 + 1, 10, 0, kMaxAiDistance},     // scaled distance, Side B
    {kAiDistanceLimit1, 10, 0, kMaxAiDistance},         // scaled distance, Side A
    {kAiDistanceLimit1 + 1, 10, 0, kMaxAiDistance},     // scaled distance, Side B
    {kAiFormationSwitch, 0, 0, 1},                      // switch
    {kAiPercentLimit1, 50, 0, kFullPercentage},             // percentage
    {kAiPercentLimit2, 66, 0, kFullPercentage},             // percentage
    {kAiDistanceLimit3, 15, 0, kMaxAiDistance},         // scaled distance, Side A; long form only
    {kAiDistanceLimit3 + 1, 15, 0, kMaxAiDistance},     // scaled distance, Side B; long form only
}};

const AiParameterRule* RuleOf(int index) {
  const auto rule = std::find_if(kFileOrder.begin(), kFileOrder.end(),
                                 [index](const AiParameterRule& each) { return each.index == index; });
  return rule == kFileOrder.end() ? nullptr : &*rule;
}

bool WithinRule(const AiParameterRule& rule, int value) { return value >= rule.low && value <= rule.high; }

// A word of the file and the line it stands on.
struct ParameterWord {
  std::string text;
  int line;
};

// The first words of the text, at most as many as the file has values.
std::vector<ParameterWord> ReadWords(std::istream& in) {
  std::vector<ParameterWord> words;
  std::string text;
  for (int line = 1; words.size() < kFileOrder.size() && std::getline(in, text); ++line) {
    std::istringstream lineWords(text);
    std::string word;
    while (words.size() < kFileOrder.size() && lineWords >> word) words.push_back({word, line});
  }
  return words;
}

std::string BadValueText(const std::string& fileName, const ParameterWord& word, std::size_t position,
                         const AiParameterRule& rule, const std::string& why) {
  return fileName + ", line " + std::to_string(word.line) + ": value " + std::to_string(position + 1) +
         " (AI parameter " + std::to_string(rule.index) + ") " + why +
         "; it and the values after it keep their defaults";
}

}  // namespace

int ScaleDistance(int distance, int scaleSwitch, bool siegeScenario) {
  return scaleSwitch == ForcesTables::kSmallHexScale && !siegeScenario ? 2 * distance : distance;
}

AiParameters::AiParameters() {
  for (const AiParameterRule& rule : kFileOrder) values_[static_cast<std::size_t>(rule.index)] = rule.defaultValue;
}

int AiParameters::operator[](int index) const { return values_.at(static_cast<std::size_t>(index)); }

bool AiParameters::Set(int index, int value) {
  const AiParameterRule* rule = RuleOf(index);
  if (!rule || !WithinRule(*rule, value)) return false;
  values_[static_cast<std::size_t>(index)] = value;
  return true;
}

std::string AiParameters::Read(std::istream& in, const std::string& fileName) {
  const std::vector<ParameterWord> words = ReadWords(in);
  for (std::size_t position = 0; position < words.size(); ++position) {
    const AiParameterRule& rule = kFileOrder[position];
    std::string why;
    const std::optional<int> value = ParseIntInRange(words[position].text, rule.low, rule.high, why);
    if (!value) return BadValueText(fileName, words[position], position, rule, why);
    values_[static_cast<std::size_t>(rule.index)] = *value;
  }
  return {};
}

AiParameters AiParameters::FromDataFile() {
  AiParameters parameters;
  const std::optional<std::string> path = LocateFile(kAiParametersFile);
  if (!path) return parameters;
  std::ifstream file(*path);
  if (!file) return parameters;
  const std::string problem = parameters.Read(file, kAiParametersFile);
  if (!problem.empty()) {
    Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s", problem.c_str());
  }
  return parameters;
}
