/*
 * Decides whether a file command is refused at the moment, and with which text. A table holds one
 * row per reason, made of a test on the state and a text for each command; FileCommandRefusal goes
 * down the rows and returns the first text whose test holds. The order of the rows is thus the
 * priority of the reasons. An empty result means that no row refuses the command.
 */
#include "kvb/kvb/files/FileRefusals.h"

#include <array>
#include <cstddef>

namespace {

// One test and its text for each command, in the columns' order New, Open, Save,
// Selection, Snapshot; null where the test does not refuse that command.
struct RefusalRow {
  // Lambdas without captures convert to this plain pointer, which lets the table be constexpr.
  bool (*applies)(const FileCommandState& state);
  std::array<const char*, 5> texts;
};

constexpr const char* kReplayRunning = "Replay has to be finished first";
constexpr const char* kPbemAiTurn = "Auto defensive fire has to be finished first";
constexpr const char* kAiActive = "Active A/I has to be paused or finished first";
constexpr const char* kWaitingForCaller = "Waiting for connection from Modem Caller";

// Moving a row changes which text the player sees. Open during a replay in a campaign battle gets
// the campaign text, because that row comes first; Snapshot in the same state meets null there and
// gets the replay text.
constexpr std::array<RefusalRow, 8> kRefusals = {{
    {[](const FileCommandState& s) { return s.campaign; },
     {"New battle cannot be started during campaign battle", "New battle cannot be opened during campaign battle",
      nullptr, nullptr, nullptr}},
    {[](const FileCommandState& s) { return s.keyPending; },
     {kWaitingForCaller, kWaitingForCaller, nullptr, nullptr, nullptr}},
    {[](const FileCommandState& s) { return s.mode == ModemMode::NetworkCaller; },
     {"Modem host is responsible for starting scenario", "Modem host is responsible for reading battle file",
      "Modem host is responsible for saving battle file", nullptr, nullptr}},
    // Once the turn has passed, the file saved is the turn file that hands it over.
    {[](const FileCommandState& s) { return s.saveDisabled && (s.localControl || s.pbemAiTurn); },
     {nullptr, nullptr, "File Save has been disabled in this game", nullptr, nullptr}},
    {[](const FileCommandState& s) { return s.replaying; },
     {kReplayRunning, kReplayRunning, kReplayRunning, kReplayRunning, kReplayRunning}},
    {[](const FileCommandState& s) {
       // A network caller does not get this far with New or Open, since an earlier row has already
       // refused both.
       return !s.localControl && s.mode != ModemMode::PlayByEmail && s.mode != ModemMode::NetworkHost;
     },
     {"Cannot start new scenario while under Remote Control", "Cannot read battle file while under Remote Control",
      nullptr, nullptr, nullptr}},
    {[](const FileCommandState& s) { return s.pbemAiTurn; }, {kPbemAiTurn, kPbemAiTurn, kPbemAiTurn, kPbemAiTurn, nullptr}},
    {[](const FileCommandState& s) { return s.aiActive; }, {kAiActive, kAiActive, kAiActive, kAiActive, nullptr}},
}};

}  // namespace

std::optional<std::string> FileCommandRefusal(FileCommand command, const FileCommandState& state) {
  // The values of FileCommand have to run from 0 to 4 in the order of the columns; the index is
  // not checked.
  const auto column = static_cast<std::size_t>(command);
  for (const RefusalRow& row : kRefusals) {
    const char* text = row.texts[column];
    if (text != nullptr && row.applies(state)) return std::string(text);
  }
  return std::nullopt;
}
