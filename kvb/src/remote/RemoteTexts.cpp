/*
 * Builds the player messages that contain a number or a name from the fixed texts.
 */
#include "kvb/src/remote/RemoteTexts.h"

std::string TurnTimerText(int minutes) {
  if (minutes == 0) return std::string(remote_text::kTimerCanceled);
  return std::string(remote_text::kTimerSetTo) + std::to_string(minutes) + std::string(remote_text::kTimerMinutes);
}

std::string TextWithName(std::string_view text, std::string_view name) {
  std::string named(text);
  // Only the first "%s" is replaced, and a text without one comes back unchanged.
  const std::size_t at = named.find("%s");
  if (at != std::string::npos) named.replace(at, 2, name);
  return named;
}

std::string PlayerChangedSidesText(std::string_view name) {
  return TextWithName(remote_text::kPlayerChangedSides, name);
}
