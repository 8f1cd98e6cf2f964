#pragma once

#include <optional>
#include <string_view>

// The opcode letter that begins every game-action message.
enum class ActionOpcode : char {
  TurnTimer = 'A',
  Report = 'B',
  Weather = 'C',
  Withdrawn = 'D',
  Melee = 'a',
  HexControl = 'b',
  Chat = 'c',
  PlayerInfo = 'd',
  JoinRequest = 'e',
  Fire = 'f',
  HexUnits = 'g',
  HexUnitsWithSpotting = 'h',
  UnitArrived = 'i',
  PlayerReady = 'j',
  EncryptionKey = 'k',
  RemovedUnits = 'l',
  Message = 'm',
  CommandReport = 'n',
  UnitOrder = 'o',
  EndPhase = 'p',
  SidesSwapped = 'q',
  ReinforcementPlaced = 'r',
  GameState = 's',
  OrgAssignments = 't',
  SideChange = 'u',
  SideTotals = 'v',
  Released = 'w',
  Move = 'x',
  Commander = 'y',
  TimerWarning = 'z',
};

// The opcode a message's first character names; none for any other character.
std::optional<ActionOpcode> OpcodeOf(char letter);

// Who may send an opcode over the network. The sender is the player the connection names,
// never one a message claims to be. Records of an action log come from the log's owner, the
// only other player, and pass.
enum class SenderRule {
  Anyone,                 // chat, a new encryption key
  ClaimsOwnId,            // anyone, but the player id the message names must be the sender's
  Host,                   // the session's host only: player lists, the turn timer
  HostOrSideCommander,    // the host, or the Commander of the side the message names
  HostOrTurn,             // the host, or a player whose side has the turn (the whole game state)
  Turn,                   // a player whose side has the turn: every action that changes the game
  SideCommanderWithTurn,  // the Commander of the side with the turn, or the host (its timer and
                          // computer end phases): the phase's end and the timer's last minute
};

SenderRule SenderRuleOf(ActionOpcode opcode);

// What a refused message's reason says about its sender.
namespace sender_refusal {
inline constexpr std::string_view kNotAPlayer = "sender is no player of the session";
inline constexpr std::string_view kNotTheHost = "only the host may send it";
inline constexpr std::string_view kNotTheCommander = "only the host or the side's Commander may send it";
inline constexpr std::string_view kNotTheirTurn = "sender's side does not have the turn";
inline constexpr std::string_view kNotTheTurnsCommander =
    "only the host or the Commander of the side with the turn may send it";
inline constexpr std::string_view kClaimedId = "names a player other than its sender";
}  // namespace sender_refusal
