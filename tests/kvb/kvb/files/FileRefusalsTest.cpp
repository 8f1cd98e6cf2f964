/*
 * Checks the texts with which file commands are refused while the game is in a state that forbids
 * them. FileCommandRefusal answers for one command and one FileCommandState; RefusalsOf asks it
 * for five commands and gives the answers as a row. The tests compare such rows for an untouched
 * state, for conditions set one case at a time, and for many conditions at once, where the order
 * of the checks decides which text is given.
 */
#include "kvb/kvb/files/FileRefusals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Texts = std::array<std::string, 5>;  // New, Open, Save, Selection, Snapshot; "" for none

// The columns follow the numeric values 0 to 4 of FileCommand, so a change of their order in the
// enum shifts every expected row. A command that is not refused gives "".
Texts RefusalsOf(const FileCommandState& state) {
  Texts texts;
  for (int command = 0; command < 5; ++command) {
    texts[command] = FileCommandRefusal(static_cast<FileCommand>(command), state).value_or("");
  }
  return texts;
}

TEST(FileRefusalsTest, NothingRefusesAGameAtThisComputer) {
  // Texts() holds five empty strings: a default state refuses none of the commands.
  EXPECT_EQ(RefusalsOf(FileCommandState()), Texts());
}

// Each test alone, with what each command answers.
TEST(FileRefusalsTest, EachTestRefusesItsCommands) {
  struct Case {
    const char* name;
    std::function<void(FileCommandState&)> set;
    Texts texts;
  };
  const std::string replay = "Replay has to be finished first";
  const std::string pbem = "Auto defensive fire has to be finished first";
  const std::string ai = "Active A/I has to be paused or finished first";
  // Each row sets its conditions on a new state, and {} means that no command is refused. The
  // replay stops all five commands, while the computer's turns leave the snapshot free.
  const Case cases[] = {
      {"campaign", [](FileCommandState& s) { s.campaign = true; },
       {"New battle cannot be started during campaign battle", "New battle cannot be opened during campaign battle", "",
        "", ""}},
      {"key pending", [](FileCommandState& s) { s.keyPending = true; },
       {"Waiting for connection from Modem Caller", "Waiting for connection from Modem Caller", "", "", ""}},
      {"caller", [](FileCommandState& s) { s.mode = ModemMode::NetworkCaller; },
       {"Modem host is responsible for starting scenario", "Modem host is responsible for reading battle file",
        "Modem host is responsible for saving battle file", "", ""}},
      {"save disabled", [](FileCommandState& s) { s.saveDisabled = true; },
       {"", "", "File Save has been disabled in this game", "", ""}},
      {"save disabled, turn handed over", [](FileCommandState& s) {
         // The row before refuses Save for saveDisabled alone; with control handed over in an
         // e-mail game the same flag no longer refuses it.
         s.saveDisabled = true;
         s.localControl = false;
         s.mode = ModemMode::PlayByEmail;
       },
       {}},
      {"replay", [](FileCommandState& s) { s.replaying = true; }, {replay, replay, replay, replay, replay}},
      {"remote control", [](FileCommandState& s) { s.localControl = false; },
       {"Cannot start new scenario while under Remote Control", "Cannot read battle file while under Remote Control",
        "", "", ""}},
      {"remote control by e-mail", [](FileCommandState& s) {
         // Lost local control refuses New and Open in the default mode, as the row above shows,
         // but not in e-mail play nor, in the next row, for a network host.
         s.localControl = false;
         s.mode = ModemMode::PlayByEmail;
       },
       {}},
      {"remote control as host", [](FileCommandState& s) {
         s.localControl = false;
         s.mode = ModemMode::NetworkHost;
       },
       {}},
      {"e-mail computer turn", [](FileCommandState& s) { s.pbemAiTurn = true; }, {pbem, pbem, pbem, pbem, ""}},
      {"computer active", [](FileCommandState& s) { s.aiActive = true; }, {ai, ai, ai, ai, ""}},
  };
  for (const Case& c : cases) {
    FileCommandState state;
    c.set(state);
    EXPECT_EQ(RefusalsOf(state), c.texts) << c.name;
  }
}

// With every test true, each command gives the first text of its column.
TEST(FileRefusalsTest, TheFirstTestThatAppliesGivesTheText) {
  FileCommandState state;
  state.campaign = state.keyPending = state.saveDisabled = state.replaying = state.pbemAiTurn = state.aiActive = true;
  state.localControl = false;
  state.mode = ModemMode::NetworkCaller;
  // New and Open stop at the campaign. Save is not affected by it and stops at the caller's text,
  // ahead of the disabled save and the replay. Selection and Snapshot are touched by neither and
  // stop at the replay.
  EXPECT_EQ(RefusalsOf(state), (Texts{"New battle cannot be started during campaign battle",
                                      "New battle cannot be opened during campaign battle",
                                      "Modem host is responsible for saving battle file",
                                      "Replay has to be finished first", "Replay has to be finished first"}));
  // Without the campaign and the caller mode, the next texts in line appear: the pending key for
  // New and the disabled save for Save, both still ahead of the replay.
  state.campaign = false;
  state.mode = ModemMode::None;
  EXPECT_EQ(RefusalsOf(state)[0], "Waiting for connection from Modem Caller");
  EXPECT_EQ(RefusalsOf(state)[2], "File Save has been disabled in this game");
  // Remote control, the e-mail computer turn and the active A/I remain. New and Open answer with
  // remote control, Save and Selection with the e-mail text ahead of the A/I text, and Snapshot is
  // refused by none of them.
  state.keyPending = state.saveDisabled = state.replaying = false;
  EXPECT_EQ(RefusalsOf(state), (Texts{"Cannot start new scenario while under Remote Control",
                                      "Cannot read battle file while under Remote Control",
                                      "Auto defensive fire has to be finished first",
                                      "Auto defensive fire has to be finished first", ""}));
}

}  // namespace
