#pragma once

#include <string_view>

// What a failed session operation writes (each followed by the reason) to standard output and
// keeps for LastError.
namespace peer_failure {
inline constexpr std::string_view kInitializing = "Failed Initializing DirectPlay: ";
inline constexpr std::string_view kHosting = "Failed Hosting: ";
inline constexpr std::string_view kEnumerating = "Failed Enumerating the Hosts:  ";
inline constexpr std::string_view kNoHost = "Failed Duplicating Host Address: ";
inline constexpr std::string_view kConnecting = "Failed Connecting to Host: ";
inline constexpr std::string_view kSending = "Failed sending data: ";
}  // namespace peer_failure

// The reasons that follow those texts, and that a host sends when it refuses a caller.
namespace peer_reason {
inline constexpr std::string_view kWrongPassword = "The password does not match the host's";
// A host closes a connection without a word when it is busy with other new connections, and
// a host with a password cannot read a caller without one (and the other way round).
inline constexpr std::string_view kHostClosed =
    "The host closed the connection: it may be busy (try again in a moment), or only one of you uses a password";
inline constexpr std::string_view kSessionFull = "The session is full";
inline constexpr std::string_view kNotHost = "This computer no longer hosts the session";
inline constexpr std::string_view kOtherGame = "The session belongs to another game";
inline constexpr std::string_view kNoSessionFound = "no session of this game was found";
inline constexpr std::string_view kTimedOut = "no answer in time";
inline constexpr std::string_view kNotLive = "the session is not open";
inline constexpr std::string_view kUnknownPlayer = "no such player in the session";
inline constexpr std::string_view kHoldsNul = "the text holds a NUL byte";
inline constexpr std::string_view kTooLong = "the text is longer than a network frame may be";
inline constexpr std::string_view kNoToken = "The host could not draw a random token for the caller";
inline constexpr std::string_view kAlreadyOpen = "the session is already open";
inline constexpr std::string_view kNotInitialized = "the session has not been initialized";
}  // namespace peer_reason
