#pragma once

#include <string>
#include <string_view>

// What the remote-play messages tell the player: the texts and captions the effects hand to
// the view, named by the effects, the window and the tests alike.
namespace remote_text {
inline constexpr std::string_view kTimerCaption = "Timer Message";
inline constexpr std::string_view kTimerSetTo = "Timer has been set to ";
inline constexpr std::string_view kTimerMinutes = " minutes";
inline constexpr std::string_view kTimerCanceled = "Timer has been canceled";

inline constexpr std::string_view kMultiPlayerCaption = "Multi-Player Message";
inline constexpr std::string_view kYouAreCommander = "You are the Commander for your side";
inline constexpr std::string_view kYouSwitchedSides = "You have been switched to the other side";
inline constexpr std::string_view kPlayerChangedSides = "Player '%s' has changed sides";
inline constexpr std::string_view kDemoted = "You have been demoted from Commander of your side";
inline constexpr std::string_view kPromoted = "You have been promoted to Commander of your side";
inline constexpr std::string_view kAssignmentsChanged = "Your org assignments have been changed";

// The title of the modal remote report.
inline constexpr std::string_view kReportTitle = "Report";
}  // namespace remote_text

// "Timer has been set to N minutes", or "Timer has been canceled" for 0 minutes.
std::string TurnTimerText(int minutes);
// "Player 'name' has changed sides".
std::string PlayerChangedSidesText(std::string_view name);
