#include "kvb/src/remote/RemoteTexts.h"

std::string TurnTimerText(int minutes) {
  if (minutes == 0) return std::string(remote_text::kTimerCanceled);
  return std::string(remote_text::kTimerSetTo) + std::to_string(minutes) + std::string(remote_text::kTimerMinutes);
}

std::string PlayerChangedSidesText(std::string_view name) {
  std::string text(remote_text::kPlayerChangedSides);
  text.replace(text.find("%s"), 2, name);
  return text;
}
