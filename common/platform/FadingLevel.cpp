/*
 * Computes a fade from its start time and length, so irregular steps do not distort it.
 */
#include "common/platform/FadingLevel.h"

void FadingLevel::FadeTo(float target, double seconds, Clock::time_point now) {
  if (seconds <= 0.0 || target == level_) {
    level_ = target;
    fading_ = false;
    return;
  }
  // Starting from the present level lets a new fade interrupt a running one without a jump.
  from_ = level_;
  target_ = target;
  start_ = now;
  length_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  fading_ = true;
}

bool FadingLevel::Step(Clock::time_point now) {
  if (!fading_) return false;
  const double done = std::chrono::duration<double>(now - start_) / std::chrono::duration<double>(length_);
  if (done >= 1.0) {
    level_ = target_;
    fading_ = false;
  } else if (done > 0.0) {
    // From 1 to 0 over 2 seconds, 0.5 seconds gives 0.75.
    level_ = from_ + (target_ - from_) * static_cast<float>(done);
  }
  return true;
}
