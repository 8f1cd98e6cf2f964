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

// E-mail and hot-seat turns.
inline constexpr std::string_view kPbemCaption = "PBEM Message";
inline constexpr std::string_view kPbemGameEnded = "End of Play-by-Email game";
inline constexpr std::string_view kPbemReadyToSend = "Battle file is ready to be E-Mailed to your opponent";
inline constexpr std::string_view kOpponentBidPlaced = "Your opponent has placed a PBEM termination bid";
inline constexpr std::string_view kHotSeatCaption = "Hot-Seat Play";
inline constexpr std::string_view kReadyForPlayer = "Ready for %s player";
inline constexpr std::string_view kReplayCaption = "Replay Message";
inline constexpr std::string_view kReplayQuestion = "Do you want to see the %s battle replay?";
inline constexpr std::string_view kSideKeysDiffer = "The two keys typed differ: type the key again, twice.";
inline constexpr std::string_view kTurnNotTakenOver =
    "The turn file was not opened, and your game is as it was. Open the file again to see the replay or to take the "
    "turn over.";
inline constexpr std::string_view kReplayErrorCaption = "Replay Error";
inline constexpr std::string_view kReplayReadError = "Error reading from replay file";
inline constexpr std::string_view kModemErrorCaption = "Modem Error";
inline constexpr std::string_view kLogOpenError = "Error opening log file: Saves/pbemail.yyy";
}  // namespace remote_text

// "Timer has been set to N minutes", or "Timer has been canceled" for 0 minutes.
std::string TurnTimerText(int minutes);
// The text with its "%s" replaced by the name.
std::string TextWithName(std::string_view text, std::string_view name);
// "Player 'name' has changed sides".
std::string PlayerChangedSidesText(std::string_view name);
