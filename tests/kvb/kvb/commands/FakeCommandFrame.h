/*
 * Lets command code run in a test without a window and leaves a trace that can be compared as
 * text. Plain queries return a member and leave no trace; operations go through Record, which
 * appends to one list in call order. Questions and dialogs do both: they record what was asked and
 * return the answer set beforehand. A test sets the answers, runs the command, then reads the list
 * through the text helpers, clearing it first if the set-up made calls of its own.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/kvb/commands/CommandFrame.h"

// A frame that records what the commands do to it, for tests that compare sequences.
// Each call is one step named after the command tables' letters where they have one:
//   M SetModified(true)   P panel redraw          S panel hex and selection
//   Y SyncSelection       R RedrawHex             O PostUnitOrder
//   G PostHexUnits        T "Threat Effect" box   F CheckTripFire
// and by the operation's own name otherwise ("StatusError", "SetCurrentHexSelect", ...).
// Steps() lists the names; Calls() adds each call's arguments, as in "R(2,3)", hexes and
// other arguments separated by ";".
//
// The answers the commands read are plain members the test sets. The fake follows the
// frame where the commands depend on it: making a hex current moves CurrentHex, and the
// panel operations change the selected rows.
class FakeCommandFrame : public CommandFrame {
public:
  // Record fills this by position, so the order of the two members matters. The arguments are kept
  // without parentheses, which Join adds.
  struct Call {
    std::string name;
    std::string args;
  };

  // ---- Answers ----
  HexCoor current{0, 0};
  // Off the map until a test sets it, since columns and rows count from 0.
  HexCoor target{-1, -1};
  LinkedList<HexCoor> dragPath;
  // Changed by PanelSetHexSelect, PanelDeselectAll, PanelSelectUnit and SetCurrentHexSelect; the
  // other operations leave it alone.
  std::vector<int> rows;
  Highlight highlight = Highlight::None;
  bool alt = false;
  bool shift = false;
  bool verbose = false;
  // Unless a test says otherwise, the player has local control, commands the units and is in no
  // special mode.
  bool localControl = true;
  bool commanding = true;
  bool specialMode = false;
  bool tripFireAnswer = false;
  bool yesNoAnswer = true;
  bool okCancelAnswer = true;
  // An empty optional means that the dialog gave no choice. For unitsAnswer that differs from a
  // choice holding an empty list.
  std::optional<HexDirection> flankAnswer;
  std::optional<HexDirection> directionAnswer;
  std::optional<std::vector<int>> unitsAnswer;
  std::optional<int> fireTargetAnswer;
  bool artilleryAnswer = false;

  // ---- Records ----
  std::vector<Call> calls;

  // The names of the calls, separated by blanks.
  std::string Steps() const { return Join(false); }
  // The calls with their arguments, separated by blanks.
  std::string Calls() const { return Join(true); }
  // The texts given to StatusError, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const Call& call : calls) {
      if (call.name == "StatusError") texts.push_back(call.args);
    }
    return texts;
  }
  // Empty both when no error was shown and when the last one had no text; Errors tells the two
  // apart.
  std::string LastError() const {
    const std::vector<std::string> texts = Errors();
    return texts.empty() ? std::string() : texts.back();
  }
  // Compares the whole recorded name, so a panel redraw is found as "P" and not as "PanelRedraw".
  bool Called(const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& call) { return call.name == name; });
  }
  // Forgets only the records. The answers stay, as do the current hex and the rows that earlier
  // calls changed.
  void ClearCalls() { calls.clear(); }

  // ---- CommandFrame ----
  HexCoor CurrentHex() const override { return current; }
  HexCoor TargetHex() const override { return target; }
  LinkedList<HexCoor> DragPath() const override { return dragPath; }
  std::vector<int> SelectedRows() const override { return rows; }
  Highlight HighlightShown() const override { return highlight; }
  bool IsAltDown() const override { return alt; }
  bool IsShiftDown() const override { return shift; }
  bool VerboseReports() const override { return verbose; }

  bool HasLocalControl() override { return localControl; }
  // The units and their hex are ignored: one answer holds for whatever is asked.
  bool IsCommandingUnits(std::span<const int>, int, int) override { return commanding; }
  bool IsSpecialMode() const override { return specialMode; }
  void SetModified(bool modified) override { Record(modified ? "M" : "Unmodified"); }

  void PanelRedraw() override { Record("P"); }
  void PanelSetHex(int x, int y) override { Record("PanelSetHex", Hex(x, y)); }
  // Replaces the rows but does not move the current hex. For hex 2,3 with rows 0 and 1, Calls()
  // shows "S(2,3:0,1)".
  void PanelSetHexSelect(int x, int y, const std::vector<int>& selected) override {
    rows = selected;
    Record("S", Hex(x, y) + ":" + Rows(selected));
  }
  void PanelDeselectAll() override {
    rows.clear();
    Record("DeselectAll");
  }
  // A row is added once, at the end: from {2}, selecting 0 gives {2,0}, and selecting 2 again
  // changes nothing. The call is recorded each time.
  void PanelSelectUnit(int row) override {
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    Record("SelectUnit", std::to_string(row));
  }
  void PanelRepaintNow() override { Record("PanelRepaintNow"); }

  // The selected rows stay as they were; SetCurrentHexSelect replaces them too.
  void SetCurrentHex(int x, int y) override {
    current = HexCoor(x, y);
    Record("SetCurrentHex", Hex(x, y));
  }
  void SetCurrentHexSelect(int x, int y, const std::vector<int>& selected) override {
    current = HexCoor(x, y);
    rows = selected;
    Record("SetCurrentHexSelect", Hex(x, y) + ":" + Rows(selected));
  }
  // Only recorded: neither the current hex nor the rows follow, so a later SelectedRows still
  // gives the old selection.
  void SelectUnitsAtHex(int x, int y, const std::vector<int>& selected) override {
    Record("SelectUnitsAtHex", Hex(x, y) + ":" + Rows(selected));
  }
  void SyncSelection() override { Record("Y"); }
  void ClearSightMark() override { Record("ClearSightMark"); }
  void RedrawChanges() override { Record("RedrawChanges"); }
  void RedrawHex(int x, int y) override { Record("R", Hex(x, y)); }
  // One call for the whole list, in list order and with repeats kept, as in
  // "RedrawHexes(1,2;1,3)".
  void RedrawHexes(const LinkedList<HexCoor>& hexes) override {
    std::string list;
    for (const HexCoor& hex : hexes) list += (list.empty() ? "" : ";") + Hex(hex.x, hex.y);
    Record("RedrawHexes", list);
  }
  void RedrawFogAround(int x, int y, bool withArea) override {
    Record("RedrawFogAround", Hex(x, y) + (withArea ? ";wide" : ";narrow"));
  }
  void RedrawCurrentHex() override { Record("RedrawCurrentHex"); }
  void RedrawView() override { Record("RedrawView"); }
  void RepaintNow() override { Record("RepaintNow"); }
  void ClearFireMarks(int x, int y, int targetX, int targetY) override {
    Record("ClearFireMarks", Hex(x, y) + ";" + Hex(targetX, targetY));
  }
  void ShowHexText(const CharString& text, int x, int y) override {
    Record("ShowHexText", Hex(x, y) + ":" + text.c_str());
  }
  void SetMouseMode(bool moveMode) override { Record("SetMouseMode", moveMode ? "move" : "fire"); }
  void CancelMelee() override { Record("CancelMelee"); }

  void StatusError(const CharString& text) override { Record("StatusError", text.c_str()); }
  void ShowMessage(const CharString& text, const CharString& caption) override {
    // The caption must match exactly to count as "T", which drops it from the record; other
    // messages keep theirs in front of the text.
    if (caption == "Threat Effect") {
      Record("T", text.c_str());
    } else {
      Record("Message", std::string(caption.c_str()) + ":" + text.c_str());
    }
  }
  // The caption is recorded before the text, the reverse of the parameters.
  bool AskYesNo(const CharString& text, const CharString& caption) override {
    Record("AskYesNo", std::string(caption.c_str()) + ":" + text.c_str());
    return yesNoAnswer;
  }
  bool AskOkCancel(const CharString& text, const CharString& caption) override {
    Record("AskOkCancel", std::string(caption.c_str()) + ":" + text.c_str());
    return okCancelAnswer;
  }
  void PlaySelectionMoveSound(int x, int y, std::span<const int> positions) override {
    Record("PlaySelectionMoveSound", Hex(x, y) + ":" + Rows({positions.begin(), positions.end()}));
  }
  void PlayHexMovementSound(int x, int y) override { Record("PlayHexMovementSound", Hex(x, y)); }
  void ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) override {
    Record("ShowFireEffectAt", Hex(firerX, firerY) + ";" + std::to_string(position) + ";" + Hex(targetX, targetY));
  }

  void PostUnitOrder(int x, int y) override { Record("O", Hex(x, y)); }
  void PostHexUnits(int x, int y) override { Record("G", Hex(x, y)); }
  void PostHexUnitsWithSpotting(int x, int y) override { Record("PostHexUnitsWithSpotting", Hex(x, y)); }
  void PostMove(int fromX, int fromY, int toX, int toY) override {
    Record("PostMove", Hex(fromX, fromY) + ";" + Hex(toX, toY));
  }
  // The position comes first here, as in "PostFire(0;2,3;4,5)", whereas ShowFireEffectAt puts it
  // between the two hexes.
  void PostFire(int position, int x, int y, int targetX, int targetY) override {
    Record("PostFire", std::to_string(position) + ";" + Hex(x, y) + ";" + Hex(targetX, targetY));
  }
  void PostReport(const CharString& report, int x, int y) override {
    Record("PostReport", Hex(x, y) + ":" + report.c_str());
  }
  void PostRemovedUnitsAndTotals() override { Record("PostRemovedUnitsAndTotals"); }
  void PostHexControl(int x, int y) override { Record("PostHexControl", Hex(x, y)); }

  // Gives the same answer to each check until the test changes it. The suffix appears only when
  // reselect is set, as in "F(2,3;4,5;reselect)".
  bool CheckTripFire(HexCoor firer, HexCoor targetHex, bool reselect) override {
    Record("F", Hex(firer.x, firer.y) + ";" + Hex(targetHex.x, targetHex.y) + (reselect ? ";reselect" : ""));
    return tripFireAnswer;
  }

  std::optional<HexDirection> ChooseFlankDirection(HexDirection facing) override {
    Record("FlankDialog", std::to_string(facing.Value()));
    return flankAnswer;
  }
  std::optional<HexDirection> ChooseDirection(const DirectionSet& allowed, const CharString& title) override {
    Record("DirectionDialog", std::string(title.c_str()) + ":" + std::to_string(allowed.Bits()));
    return directionAnswer;
  }
  // The answer is returned without touching the rows, so the selection changes only if the command
  // applies it.
  std::optional<std::vector<int>> ChooseUnits(int x, int y, const std::vector<int>& preselected) override {
    Record("SelectionDialog", Hex(x, y) + ":" + Rows(preselected));
    return unitsAnswer;
  }
  // The unit positions offered are not recorded, only the two hexes.
  std::optional<int> ChooseFireTarget(std::span<const int>, int x, int y, int targetX, int targetY) override {
    Record("TargetDialog", Hex(x, y) + ";" + Hex(targetX, targetY));
    return fireTargetAnswer;
  }
  void ShowReportDialog(const CharString& text, const CharString& title) override {
    Record("ReportDialog", std::string(title.c_str()) + ":" + text.c_str());
  }
  bool RefreshArtillery() override {
    Record("RefreshArtillery");
    return artilleryAnswer;
  }
  void RemoveSelectedArtillery() override { Record("RemoveSelectedArtillery"); }
  void HideArtillery() override { Record("HideArtillery"); }

private:
  static std::string Hex(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  // No values give an empty text, so a selection cleared at hex 2,3 is recorded as "2,3:" with the
  // colon last.
  static std::string Rows(const std::vector<int>& values) {
    std::ostringstream text;
    for (size_t i = 0; i < values.size(); ++i) text << (i == 0 ? "" : ",") << values[i];
    return text.str();
  }
  void Record(std::string name, std::string args = {}) { calls.push_back({std::move(name), std::move(args)}); }
  // Parentheses are left out when the arguments are empty, so RedrawHexes with an empty list shows
  // as its bare name. Texts may contain blanks themselves; where that makes the joined line
  // ambiguous, the calls list still holds each call apart.
  std::string Join(bool withArgs) const {
    std::string text;
    for (const Call& call : calls) {
      if (!text.empty()) text += ' ';
      text += call.name;
      if (withArgs && !call.args.empty()) text += "(" + call.args + ")";
    }
    return text;
  }
};
