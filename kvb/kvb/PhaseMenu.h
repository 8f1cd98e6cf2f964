#pragma once

#include "kvb/kvb/StatusMenu.h"

class PhaseDialog;
struct PhaseReportLists;
class SplashSoLoud;

// The layer of the Turn menu: the end of a phase with its saves, the start of the next
// with its reports and the phase box, and the end of the scenario with the victory screen.
class PhaseMenu : public StatusMenu {
public:
  PhaseMenu(bool campaign, int campaignSide);

  // Finishes the ending phase, steps the game's phase and turn and starts the new phase,
  // or ends the scenario. False at the end of the scenario, or when the new phase's box
  // was closed other than with OK.
  bool EndPhase(bool decidedHere) override;
  // Starts the phase the game has just stepped to: its steps and reports, then the box.
  bool AdvancePhase() override;
  // After a scenario or battle has been read: the victory screen goes, the audio starts
  // again and the phase box shows.
  bool GameOpened() override;
  void DestroyChildDialogs() override;

  // An unattended game's files of the ending phase: the battle in "Saves", named by
  // scenario, side, phase and turn, and the computer opponent's log moved beside the other
  // logs under the same name.
  void SavePerTurnFiles();

  // The scenario has ended; cleared when a game is opened.
  bool IsCompleted() const { return completed_; }
  PhaseDialog& PhaseBox() const { return *phaseBox_; }
  // The victory screen of the last scenario end, until a game is opened; else null.
  SplashSoLoud* VictoryScreen() const { return victoryScreen_; }
  void CloseVictoryScreen();

  // In e-mail play, once the turn has passed to the opponent (no local control, no replay,
  // not the computer's part of the opponent's turn played here): the player is told, and the
  // turn file is saved, which the opponent opens next. A campaign battle closes after it.
  void EndPbemLocalControl();

protected:
  // Saves the battle to its own file in "Saves", asking for a name when it has none, for a
  // hand-over of the turn: the File Save command's refusals do not apply. True when written.
  virtual bool SaveTurnFile() = 0;

private:
  void OnNext();
  bool ArrivalsKeepThePhase();
  void FinishPhase();
  void RedrawPhaseStart(const PhaseReportLists& lists);
  bool ShowNewPhase();
  // Moves in the Movement and Melee Phases, fires in the fire phases.
  void SetPhaseMouseMode();
  // Shows the box modal; true when it was closed with OK.
  bool ShowPhaseBox();
  void EndScenario();
  void ShowVictoryScreen();

  PhaseDialog* phaseBox_ = nullptr;
  SplashSoLoud* victoryScreen_ = nullptr;
  bool completed_ = false;
};
