#pragma once

#include <chrono>

// A volume level that moves in a straight line to a target over a given time. It changes
// only when stepped, so whoever steps it decides how often the sound follows.
class FadingLevel {
public:
  using Clock = std::chrono::steady_clock;

  explicit FadingLevel(float level = 1.0f) : level_(level) {}

  // Starts moving towards the target; a time that is not positive, or a target equal to
  // the present level, sets the level at once.
  void FadeTo(float target, double seconds, Clock::time_point now);
  // Moves the level to where the fade stands at the moment; true when it changed.
  bool Step(Clock::time_point now);
  float Level() const { return level_; }

private:
  float level_;
  float from_ = 0.0f;
  float target_ = 0.0f;
  Clock::time_point start_;
  Clock::duration length_{};
  bool fading_ = false;
};
