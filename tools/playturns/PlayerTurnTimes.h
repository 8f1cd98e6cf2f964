#pragma once

#include <ctime>
#include <iosfwd>

class Control;

// Times the player turns of a headless game in processor time and prints those of the
// sides the computer plays: a player turn runs from the step that begins its Movement
// phase (its planning included) to the step that begins the next one.
class PlayerTurnTimes {
public:
  PlayerTurnTimes(const Control& game, std::ostream& out) : game_(game), out_(out) {}

  // The clock of the player turn in progress starts now.
  void Start();
  // The clock reading before a phase step, which may begin a new player turn.
  void BeforeStep();
  // After a phase step: when it began a new player turn, the previous one ends at the
  // reading before the step and the new one starts from it.
  void AfterStep();
  // The player turn in progress ends now.
  void Finish();

private:
  // The line of the player turn in progress, when the computer plays its side.
  void End(std::clock_t at);
  void Begin(std::clock_t at);

  const Control& game_;
  std::ostream& out_;
  std::clock_t started_ = 0;
  std::clock_t beforeStep_ = 0;
  int turn_ = 0;
  int side_ = 0;
  bool running_ = false;
};
