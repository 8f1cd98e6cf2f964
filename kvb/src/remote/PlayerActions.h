#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/remote/RemoteContext.h"
#include "kvb/src/remote/net/SessionIdentity.h"

class Control;
class Item;
class MessageReader;

// The messages between the players of a session and the reports they see: one type per
// opcode with its encoder, its decoder (reads and checks every field, changing nothing; a
// failure leaves the reader failed with the reason) and its effect.

// The bounds of the fields players send.
namespace player_field {
inline constexpr int kMillisecondsPerMinute = 60000;
// The turn timer waits (minutes - 1) minutes in milliseconds, which must fit an int.
inline constexpr int kMaxTurnTimerMinutes = std::numeric_limits<int>::max() / kMillisecondsPerMinute + 1;
inline constexpr std::size_t kMaxNameLength = kMaxPlayerNameBytes;
inline constexpr std::size_t kMaxChatTextLength = 1023;
// A chat line is "(name): text" or "name: text".
inline constexpr std::size_t kMaxChatLineLength = kMaxNameLength + kMaxChatTextLength + 4;
inline constexpr std::size_t kMaxEncryptionKeyLength = 29;
// Reports, messages and command reports.
inline constexpr std::size_t kMaxReportLength = 256 * 1024;
}  // namespace player_field

// Why a player message is refused, beside the field errors.
namespace player_refusal {
inline constexpr std::string_view kChatWithoutDigits = "chat line without its two digits";
inline constexpr std::string_view kChatDigit = "chat digit other than 0 or 1";
inline constexpr std::string_view kNotAnOrganisation = "names no organisation of the side";
inline constexpr std::string_view kSessionFull = "the session holds as many players as it can";
inline constexpr std::string_view kNoPlayerAtPosition = "no player at the position";
inline constexpr std::string_view kAlreadyJoined = "the player has joined already";
}  // namespace player_refusal

// Enters a player at the end of a side's list, as the host does for itself and for a join
// request, every computer for a player record, and the host's Switch: on the host the
// record 'd' goes to every player; a local player who becomes its side's only player is
// told it is the Commander; a second player of the other side turns the scroll to enemy
// action off. Refused, changing nothing, when the session is full.
ActionResult EnterPlayer(RemoteContext& context, const std::string& name, int side, std::uint32_t playerId);

// 'A': the turn timer's minutes, 0 for none.
struct TurnTimerAction {
  int minutes = 0;

  static std::string Encode(int minutes);
  static TurnTimerAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'z': the turn timer's last minute has begun.
struct TimerWarningAction {
  static std::string Encode();
  static TimerWarningAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'B': a report at a hex; one line goes up as a label, more open the report.
struct ReportAction {
  HexCoor hex;
  std::string text;

  static std::string Encode(HexCoor hex, std::string_view text);
  static ReportAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'm': a message shown as a report.
struct MessageAction {
  std::string text;

  static std::string Encode(std::string_view text);
  static MessageAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'n': the phase's command report for a side.
struct CommandReportAction {
  int side = 0;
  std::string text;

  static std::string Encode(int side, std::string_view text);
  static CommandReportAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'c': a chat line, for everyone or the sender's side only.
struct ChatAction {
  bool sideOnly = false;
  bool senderSameSide = false;  // the sender is the host or plays the host's side
  std::string line;

  static std::string Encode(bool sideOnly, bool senderSameSide, std::string_view line);
  static ChatAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;

private:
  bool ReachesLocalSide(const RemoteContext& context) const;
};

// 'd': the host entered a player on a side.
struct PlayerInfoAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::string name;

  static std::string Encode(int side, std::uint32_t playerId, std::string_view name);
  static PlayerInfoAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'e': a caller asks to join, on the host's side (0) or the other (1). A player joins once:
// a move to the other side or to command is the host's to make.
struct JoinRequestAction {
  std::uint32_t playerId = 0;
  int side = 0;
  std::string name;

  static std::string Encode(std::uint32_t playerId, int side, std::string_view name);
  static JoinRequestAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'j': the player has ended the phase.
struct PlayerReadyAction {
  std::uint32_t playerId = 0;

  static std::string Encode(std::uint32_t playerId);
  static PlayerReadyAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'k': the network encryption key.
struct EncryptionKeyAction {
  std::string key;

  static std::string Encode(std::string_view key);
  static EncryptionKeyAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'q': the sender changed sides with the other players.
struct SidesSwappedAction {
  static std::string Encode();
  static SidesSwappedAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 't': the organisations a player of a side commands.
struct OrgAssignmentsAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::vector<const Item*> organisations;

  static std::string Encode(const Control& game, int side, std::uint32_t playerId,
                            const std::vector<const Item*>& organisations);
  static OrgAssignmentsAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'u': the host moved a player to a side.
struct SideChangeAction {
  int side = 0;
  std::uint32_t playerId = 0;
  std::string name;

  static std::string Encode(int side, std::uint32_t playerId, std::string_view name);
  static SideChangeAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};

// 'y': the player at the 1-based position of the side's list became its Commander.
struct CommanderAction {
  int position = 0;
  int side = 0;

  static std::string Encode(int position, int side);
  static CommanderAction Decode(MessageReader& fields, const Control& game);
  ActionResult Apply(RemoteContext& context) const;
};
